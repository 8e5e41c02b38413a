#!/usr/bin/env bash
# Builds the suite and starts the designer, or the program named as the argument:
#   scripts/run.sh            -> Kestrune
#   scripts/run.sh Vimbrel    -> the emulator (Talquist, Glyvar, Sondrel, Cadrith likewise)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

program="${1:-Kestrune}"
case "$program" in
    Kestrune|Vimbrel|Talquist|Glyvar|Sondrel|Cadrith) ;;
    *) echo "Unknown program '$program': Kestrune, Vimbrel, Talquist, Glyvar, Sondrel or Cadrith" >&2; exit 2 ;;
esac

pelmora_setup -DBUILD_TESTS=OFF
# The programs find their companions and hand-over files in their own folder.
cd "$PELMORA_BUILD/bin"
exec "./$program"
