#!/bin/sh
# The layers depend one way (core <- platform <- app, the CLI on the core
# alone) and so do the rooms inside each layer.
# Usage: layers.sh SOURCE_DIR
set -u
src="$1/src"
status=0
forbidden() {  # forbidden LAYER PATTERN WHAT
    found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$src/$1" --include='*.h' --include='*.cpp')
    if [ -n "$found" ]; then
        echo "$1 includes $3:"
        echo "$found"
        status=1
    fi
}
forbidden core 'Q[A-Za-z]*[>"/]|platform/|app/|cli/' 'Qt, the platform, the windows or the CLI'
forbidden cli 'Q[A-Za-z]*[>"/]|platform/|app/' 'Qt, the platform or the windows'
forbidden platform 'app/|cli/' 'the windows or the CLI'
for layer in core platform app cli; do
    python3 "$1/scripts/room_dependencies.py" "$src/$layer" > /tmp/rooms.$$ || { cat /tmp/rooms.$$; status=1; }
done
rm -f /tmp/rooms.$$
exit $status
