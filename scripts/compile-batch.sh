#!/usr/bin/env bash
# Compiler launcher for the batches (CMake's unity sources): a batch that does
# not compile as one file, say because two test files use one name in their
# anonymous namespaces, is compiled again file by file and the objects are
# joined, so such a clash never stops a developer's build. It is not left to
# cost time unseen either: the fallback leaves a mark beside the object, which
# the build script lists at its end and a test fails on (check-batches.sh),
# until the names are told apart. Everything else goes straight through.
set -uo pipefail

args=("$@")
source="" object="" depfile=""
for ((i = 0; i + 1 < ${#args[@]}; ++i)); do
    case "${args[i]}" in
        -c) source=${args[i + 1]} ;;
        -o) object=${args[i + 1]} ;;
        -MF) depfile=${args[i + 1]} ;;
    esac
done

case "$source" in
    */Unity/unity_*) ;;
    *) exec "$@" ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mark="$object.fell-back"

if "$@" 2> "$work/batch.err"; then
    cat "$work/batch.err" >&2
    rm -f "$mark"
    exit 0
fi

# The first complaint says which two files to tell apart.
{
    echo "$(basename "$source") does not compile as one file; its files were compiled one by one:"
    grep -m 3 -E 'error|Killed|signal' "$work/batch.err" | sed 's/^/  /'
} > "$work/mark"
sed 's/^/warning: /' "$work/mark" >&2
objects=()
n=0
while IFS= read -r file; do
    n=$((n + 1))
    one=("${args[@]}")
    for ((i = 0; i + 1 < ${#one[@]}; ++i)); do
        case "${one[i]}" in
            -c) one[i + 1]=$file ;;
            -o) one[i + 1]=$work/$n.o ;;
            -MF) one[i + 1]=$work/$n.d ;;
        esac
    done
    "${one[@]}" || exit 1
    objects+=("$work/$n.o")
done < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$source")

[ "${#objects[@]}" -gt 0 ] || { cat "$work/batch.err" >&2; exit 1; }
ld -r -o "$object" "${objects[@]}" || exit 1
mv "$work/mark" "$mark"

# One rule naming every header any of the files read, for the build tool.
if [ -n "$depfile" ]; then
    {
        printf '%s:' "$object"
        for d in "$work"/*.d; do
            sed -e '1s/^[^:]*://' -e 's/\\$//' "$d"
        done | tr '\n' ' '
        echo
    } > "$depfile"
fi
