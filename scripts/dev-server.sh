# For other scripts to source, with $bin set to the folder of the programs.

# Starts tavro-devserver with these arguments, and sets server_url and server_key. It stops when the script exits.
start_dev_server() {
    local output
    exec {output}< <(exec "$bin/tavro-devserver" "$@")
    server_pid=$!
    trap stop_dev_server EXIT
    read -r -u "$output" _ server_url
    read -r -u "$output" _ server_key
}

stop_dev_server() {
    kill "$server_pid" 2>/dev/null || true
}
