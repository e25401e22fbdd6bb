# For other scripts to source before they change folder: how a script answers --help and -h, and refuses a command line
# that it cannot run, as the programs do. Its usage is the comment at its top, unless it defines usage() anew.

usage_source=$(realpath "$0")

usage() { sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$usage_source"; }

# answer_help ARGUMENTS...: when one of them is --help or -h, prints the usage and ends the script, doing nothing else.
answer_help() {
    local argument
    for argument in "$@"; do
        [[ $argument != --help && $argument != -h ]] || {
            usage
            exit 0
        }
    done
}

# refuse MESSAGE: the command line cannot be run. One line says why, and the next where to look.
refuse() {
    printf 'scripts/%s: %s\nSee %s --help.\n' "${0##*/}" "$1" "$0" >&2
    exit 2
}

# not_taken ARGUMENT: refuses an argument that the script does not take.
not_taken() {
    [[ $1 != -* ]] || refuse "there is no option $1"
    refuse "'$1' is not one of its arguments"
}
