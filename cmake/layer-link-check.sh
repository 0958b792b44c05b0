#!/bin/sh
# The launcher of a layer's link check (cmake/DovrinLayers.cmake): runs the
# link command it is given and, when the link fails, says what that means.
# Usage: layer-link-check.sh <layer> <link command>...
layer=$1
shift
"$@" && exit 0
status=$?
echo "layer check: ${layer}/, linked whole against the layers below it alone, leaves the symbols above" \
  "undefined: the file named with each uses a function or a global that only a layer above its own" \
  "defines (or that nothing defines). A layer calls upward only through a service that the layer above" \
  "installs (README, \"Layout\")." >&2
exit $status
