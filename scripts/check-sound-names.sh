#!/usr/bin/env bash
# Fails when the product names a sound by its number: every call takes a Sound (sound/SoundTable.h),
# so a bare number has to be cast, and a cast from a literal is what this check refuses. Tests may
# cast, to feed the sound manager values outside the table.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='(static_cast<Sound>|Sound)[[:space:]]*[({][[:space:]]*-?[0-9]'
if git grep -n -E "$pattern" -- 'src/*.h' 'src/*.cpp' 'tools/*.h' 'tools/*.cpp' >&2; then
  echo "check-sound-names: name the sound (Sound::...) instead of its number" >&2
  exit 1
fi
echo "check-sound-names: every sound is named"
