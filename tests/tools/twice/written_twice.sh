#!/bin/sh
# written_twice.sh <folder> <program> <argument>...
# Runs a writer twice, each run into a folder of its own under <folder> (an argument's @OUT@ stands for it), with
# every heap block filled before use: 0xA5 in the first run, 0x5A in the second (AddressSanitizer's allocator and
# the C library's each take their own setting). The two folders must then hold the same files, byte for byte: a
# byte written from memory that nothing set differs between them.
set -u
if [ $# -lt 2 ]; then
  echo "usage: written_twice.sh <folder> <program> <argument>..." >&2
  exit 2
fi
folder=$1
shift

# run <fill> <out> <program> <argument>...
run() {
  fill=$1 out=$2 program=$3
  shift 3
  for argument do
    set -- "$@" "$(printf '%s' "$argument" | sed "s|@OUT@|$out|g")"
    shift
  done
  mkdir -p "$out" &&
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}malloc_fill_byte=$fill:max_malloc_fill_size=65536" \
    MALLOC_PERTURB_=$((fill ^ 255)) "$program" "$@"
}

rm -rf "$folder"
for fill in 165 90; do
  if ! run $fill "$folder/$fill" "$@"; then
    echo "written_twice.sh: $1 failed with its heap filled with $fill" >&2
    exit 1
  fi
done
if ! diff -r --brief "$folder/165" "$folder/90"; then
  echo "written_twice.sh: $1 wrote other bytes with its heap filled otherwise" >&2
  exit 1
fi
rm -rf "$folder"
echo "written_twice.sh: $1 wrote the same bytes twice"
