#!/usr/bin/env python3
"""Copies from the names registry what the completeness checks need, as data of this folder.

    python3 tools/tables/import_name_lists.py NAMES_DIR

NAMES_DIR holds the registry's tab-separated lists (objects.tsv, handlers.tsv, scripts.tsv, each with a header
line). Writes, sorted:

owned_objects.txt    index, canonical name and the table events (create, step, draw) its owner gives it handlers
                     for, of every object the registry gives an owner
owned_scripts.txt    the canonical name of every script the registry gives an owner

The checks read these files, never the registry itself. Run again when the registry changes.
"""
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OWNED_OBJECT = ('owner', 'owner gives no name', 'owner parts disagree')
TABLE_EVENTS = ('create', 'step', 'draw')


def rows(names_dir, name):
    with open(os.path.join(names_dir, name), newline='') as f:
        return list(csv.DictReader(f, delimiter='\t'))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    names_dir = sys.argv[1]

    objects = {}
    for row in rows(names_dir, 'objects.tsv'):
        if row['status'] in OWNED_OBJECT:
            objects[int(row['index'])] = (row['canonical_name'], set())
    # A handler named <object>_<event> for one of the three table events that its owner defines.
    for row in rows(names_dir, 'handlers.tsv'):
        if row['kind'] != 'handler' or row['status'] != 'owner' or row['event'] not in TABLE_EVENTS:
            continue
        index = int(row['object_index'])
        if index in objects:
            objects[index][1].add(row['event'])

    with open(os.path.join(HERE, 'owned_objects.txt'), 'w') as f:
        f.write('# Objects with an owner in the names registry: index, canonical name, then the table events it gives them\n'
                '# handlers for. Written by import_name_lists.py; do not edit.\n')
        for index in sorted(objects):
            name, events = objects[index]
            f.write(' '.join([str(index), name] + [e for e in TABLE_EVENTS if e in events]) + '\n')

    scripts = sorted(row['script'] for row in rows(names_dir, 'scripts.tsv') if row['status'] == 'owner')
    with open(os.path.join(HERE, 'owned_scripts.txt'), 'w') as f:
        f.write('# Scripts with an owner in the names registry, by canonical name. Written by import_name_lists.py; do not '
                'edit.\n')
        f.writelines(s + '\n' for s in scripts)


if __name__ == '__main__':
    main()
