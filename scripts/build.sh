# For other scripts to source, with $root set to the checkout.

# build [TARGET...]: configures and builds the release preset, or $preset, quietly. The terminal shows one line of
# progress; the whole output, kept in build/PRESET.log, is shown only when the build fails. One build of a preset runs
# at a time: another waits for it, says so in a line, and then finds little left to do.
build() {
    local preset=${preset:-release} lock status=0
    mkdir -p "$root/build"
    exec {lock}>"$root/build/$preset.lock"
    if ! flock -n $lock; then
        echo "Waiting for another build of $preset in $root/build to end" >&2
        flock $lock
    fi
    build_alone "$preset" "$@" || status=$?
    exec {lock}>&-
    return $status
}

# build_alone PRESET [TARGET...]: the build, once it is the only one.
build_alone() {
    local preset=$1
    shift
    local log=$root/build/$preset.log targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    if ! (
        cd "$root"
        cmake --preset "$preset" --log-level WARNING && cmake --build --preset "$preset" "${targets[@]}"
    ) </dev/null 2>&1 | tee "$log" | show_progress; then
        cat "$log" >&2
        echo "The build failed. Its output is above, and in $log." >&2
        return 1
    fi
}

# Of ninja's numbered steps ("[12/404] Building CXX object ..."): a line that counts on a terminal, else one line.
show_progress() {
    local line shown=""
    while IFS= read -r line; do
        [[ $line =~ ^\[([1-9][0-9]*)/([0-9]+)\] ]] || continue  # [0/N] only re-checks the globs.
        if [ -t 2 ]; then
            printf '\rBuilding: %d of %d steps ' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" >&2
        elif [ -z "$shown" ]; then
            echo "Building: ${BASH_REMATCH[2]} steps" >&2
        fi
        shown=yes
    done
    [ -z "$shown" ] || [ ! -t 2 ] || printf '\r\033[K' >&2
}
