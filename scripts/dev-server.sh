# For other scripts to source, with $bin set to the folder of the programs.

# Starts tavro-devserver with these arguments, and sets server_url and server_key. It stops when the script exits.
start_dev_server() {
    exec {server_output}< <(exec "$bin/tavro-devserver" "$@")
    server_pid=$!
    trap stop_dev_server EXIT
    read -r -u "$server_output" _ server_url
    read -r -u "$server_output" _ server_key
}

# Has it serve its content folder as that is now.
publish_on_dev_server() {
    kill -USR1 "$server_pid"
    read -r -u "$server_output" _
}

stop_dev_server() {
    [ -z "${server_pid:-}" ] || kill "$server_pid" 2>/dev/null || true
}
