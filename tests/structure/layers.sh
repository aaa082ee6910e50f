#!/usr/bin/env bash
# The library's folders form layers: a file may include its own folder and
# the folders below it, never one above. Lists every include that runs up.
# The build refuses such an include in every file it compiles (each layer
# sees only the headers of the layers it links); this also finds one in a
# header that no file of its own layer includes.
set -euo pipefail
vcl="$1/vcl"
layers=(core graphics backend text loop access controls forms streaming)

rank() {
    local i
    for i in "${!layers[@]}"; do
        [[ ${layers[$i]} == "$1" ]] && { echo "$i"; return; }
    done
    echo "unknown layer $1" >&2
    exit 1
}

status=0
for layer in "${layers[@]}"; do
    own=$(rank "$layer")
    while IFS=: read -r file target; do
        if (( $(rank "$target") > own )); then
            echo "${file#"$1"/} includes vcl/$target/, a layer above vcl/$layer/"
            status=1
        fi
    done < <(grep -rEo '#include "vcl/[a-z]+/' "$vcl/$layer" | sed -E 's|:#include "vcl/([a-z]+)/$|:\1|')
done
# Every folder of the library has its place in the list above.
for dir in "$vcl"/*/; do
    rank "$(basename "$dir")" >/dev/null
done
exit $status
