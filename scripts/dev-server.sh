# For other scripts to source, with $bin set to the folder of the programs.

# Starts tavro-devserver with these arguments, and sets server_url and server_key. It stops when the script exits. Its
# log goes to $server_log when that is set.
start_dev_server() {
    if [ -n "${server_log:-}" ]; then
        exec {server_output}< <(exec "$bin/tavro-devserver" "$@" 2>>"$server_log")
    else
        exec {server_output}< <(exec "$bin/tavro-devserver" "$@")
    fi
    server_pid=$!
    trap stop_dev_server EXIT
    read -r -u "$server_output" _ server_url
    read -r -u "$server_output" _ server_key
}

# Has it serve its content folder as that is now; fails when it could not, and it serves what it did before.
publish_on_dev_server() {
    local outcome
    kill -USR1 "$server_pid"
    read -r -u "$server_output" outcome
    [ "$outcome" = published ]
}

# One that has been stopped (SIGSTOP) ends as soon as it goes on.
stop_dev_server() {
    [ -z "${server_pid:-}" ] || { kill "$server_pid" && kill -s CONT "$server_pid"; } 2>/dev/null || true
}
