#!/usr/bin/env python3
"""Writes the constant program tables of game/tables from the lists in this folder.

    python3 tools/tables/make_program_tables.py

dispatchers.txt      the objects that have a dispatcher, the objects that share one, the parent links
event_entries.txt    the built objects' handlers: create, step and draw entries and own dispatcher entries
object_names.txt     canonical object names by index
resource_constants.txt  the indices that have a resource constant, per kind

Outputs (committed; they are source): game/tables/events/ObjectDispatcherRows.cpp,
game/tables/events/EventTableEntries.cpp and game/tables/ResourceConstantLists.h. Run again after changing a list.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OBJECT_COUNT = 876
TABLE_KINDS = ('create', 'step', 'draw')
NO_HANDLER = 'none'
# Dispatcher kinds by name: (kind number, fixed subevent or None when the line gives it).
DISPATCH_KINDS = {'destroy': (1, 0), 'alarm': (2, None), 'begin_step': (3, 1), 'end_step': (3, 2),
                  'collision': (4, None), 'keyboard': (5, None), 'mouse': (6, None), 'other': (7, None),
                  'keypress': (9, None), 'keyrelease': (10, None)}


def data_lines(name):
    with open(os.path.join(HERE, name)) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith('#'):
                yield line.split()


def expand(tokens):
    out = []
    for t in tokens:
        if '-' in t:
            a, b = t.split('-')
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(t))
    return out


def read_names():
    return {int(i): n for i, n in data_lines('object_names.txt')}


def write(path, text):
    with open(os.path.join(ROOT, path), 'w') as f:
        f.write(text)


def read_entries():
    """(object, kind name, subevent, handler, header) per line of event_entries.txt, checked."""
    entries, seen = [], set()
    for fields in data_lines('event_entries.txt'):
        if len(fields) != 5:
            sys.exit(f'event_entries.txt: expected object kind subevent handler header: {fields}')
        obj, kind, sub, handler, header = int(fields[0]), fields[1], int(fields[2]), fields[3], fields[4]
        if not 0 <= obj < OBJECT_COUNT:
            sys.exit(f'event_entries.txt: no object {obj}')
        if kind not in TABLE_KINDS and kind not in DISPATCH_KINDS:
            sys.exit(f'event_entries.txt: unknown kind {kind}')
        key = (obj, kind, 0 if kind in ('create', 'draw') else sub)
        if key in seen:
            sys.exit(f'event_entries.txt: object {obj} has two {kind} {sub} entries')
        seen.add(key)
        if handler == NO_HANDLER:
            # An object that declares none of an event its ancestor has: its entry stays empty.
            if kind not in TABLE_KINDS or header != '-':
                sys.exit(f'event_entries.txt: "{NO_HANDLER}" is for a create, step or draw entry, with header -')
        elif not os.path.exists(os.path.join(ROOT, header)):
            sys.exit(f'event_entries.txt: {header} does not exist')
        entries.append((obj, kind, sub, handler, header))
    return entries


def includes(entries):
    return [f'#include "{h}"' for h in sorted({e[4] for e in entries if e[3] != NO_HANDLER})]


def dispatchers(names, entries):
    rows = {}  # object -> name in the dispatcher list
    shares = {}  # other object -> first object of its dispatcher
    parents = {}  # first object of a child dispatcher -> first object of its parent's
    for fields in data_lines('dispatchers.txt'):
        kind = fields[0]
        if kind == 'row':
            rows[int(fields[1])] = fields[2]
        elif kind == 'share':
            first = int(fields[1])
            for other in fields[2:]:
                shares[int(other)] = first
        elif kind == 'parent':
            parent = int(fields[1])
            for child in fields[2:]:
                parents[int(child)] = parent
        else:
            sys.exit(f'dispatchers.txt: unknown line {fields}')
    for obj in list(shares) + list(parents) + list(parents.values()) + list(shares.values()):
        if obj not in rows:
            sys.exit(f'dispatchers.txt: object {obj} has no row')
    owners = sorted(o for o in rows if o not in shares)  # one dispatcher per owner
    own = {}  # owner -> [(kind, subevent, handler)]
    for obj, kind, sub, handler, _ in entries:
        if kind in TABLE_KINDS:
            continue
        if obj not in rows or obj in shares:
            sys.exit(f'event_entries.txt: object {obj} does not own a dispatcher row')
        number, fixed = DISPATCH_KINDS[kind]
        own.setdefault(obj, []).append((number, sub if fixed is None else fixed, handler))

    def dispatcher_name(owner):
        return names[owner] + '_dispatch'

    # Parents first, so that every row names a row already defined.
    ordered, done = [], set()

    def visit(owner):
        if owner in done:
            return
        if owner in parents:
            visit(parents[owner])
        done.add(owner)
        ordered.append(owner)

    for owner in owners:
        visit(owner)

    out = ['// Generated by tools/tables/make_program_tables.py from tools/tables/dispatchers.txt; do not edit.',
           '// One row per dispatcher (shared ones are named after their lowest object), then the table by object.',
           '// Own entries are added as the objects are built; a row without them forwards to its parent.',
           '',
           '#include "game/tables/EventTables.h"'] + includes([e for e in entries if e[1] not in TABLE_KINDS]) + [
           '',
           'namespace gml {',
           '',
           'namespace {',
           '']
    for owner in ordered:
        parent = '&' + dispatcher_name(parents[owner]) if owner in parents else 'nullptr'
        users = [owner] + sorted(o for o, f in shares.items() if f == owner)
        note = ', '.join(str(u) for u in users)
        out.append(f'// objects {note}' if len(users) > 1 else f'// object {owner}')
        name = dispatcher_name(owner)
        if owner in own:
            listed = sorted(own[owner])
            out.append(f'constexpr DispatchEntry {name}_entries[] = {{')
            out += [f'    {{{k}, {sb}, &{h}}},' for k, sb, h in listed]
            out.append('};')
            out.append(f'constexpr EventDispatcher {name}{{"{name}", {name}_entries, {len(listed)}, {parent}}};')
        else:
            out.append(f'constexpr EventDispatcher {name}{{"{name}", nullptr, 0, {parent}}};')
    out += ['', '} // namespace', '', f'const EventDispatcher* const g_eventDispatchers[kObjectTypeCount] = {{']
    for obj in range(OBJECT_COUNT):
        if obj not in rows:
            out.append(f'    nullptr, // {obj}')
            continue
        owner = shares.get(obj, obj)
        comment = f' // {obj}'
        if rows[obj] != names[obj]:
            comment += f', also called {rows[obj]}'
        out.append(f'    &{dispatcher_name(owner)},{comment}')
    out += ['};', '', '} // namespace gml', '']
    write('game/tables/events/ObjectDispatcherRows.cpp', '\n'.join(out))
    # The object parents the rows know: a sharing object has its row owner's parent.
    object_parent = {}
    for child, parent in parents.items():
        object_parent[child] = parent
    for other, first in shares.items():
        if first in parents:
            object_parent[other] = parents[first]
    return object_parent


def event_tables(names, entries, object_parent):
    """The create, step and draw tables; an object without its own entry holds its nearest ancestor's."""
    own = {kind: {} for kind in TABLE_KINDS}
    for obj, kind, sub, handler, _ in entries:
        if kind == 'step' and sub != 0:
            sys.exit(f'event_entries.txt: step {sub} of object {obj}: begin and end step are begin_step, end_step')
        if kind in TABLE_KINDS:
            own[kind][obj] = None if handler == NO_HANDLER else handler

    def settled(kind, obj):
        seen = set()
        while obj is not None and obj not in seen:
            seen.add(obj)
            if obj in own[kind]:
                return own[kind][obj], obj
            obj = object_parent.get(obj)
        return None, None

    out = ['// Generated by tools/tables/make_program_tables.py from tools/tables/event_entries.txt; do not edit.',
           '// The create, step and draw tables by object; an inherited entry names the ancestor it comes from.',
           '',
           '#include "game/tables/EventTables.h"'] + includes([e for e in entries if e[1] in TABLE_KINDS]) + [
           '',
           'namespace gml {',
           '']
    for kind in TABLE_KINDS:
        out.append(f'const GMLEventHandler g_{kind}Handlers[kObjectTypeCount] = {{')
        for obj in range(OBJECT_COUNT):
            handler, source = settled(kind, obj)
            if handler is None:
                out.append(f'    nullptr, // {obj}')
            elif source == obj:
                out.append(f'    &{handler}, // {obj}')
            else:
                out.append(f'    &{handler}, // {obj}, from {source}')
        out += ['};', '']
    out += ['const EventTables g_eventTables{g_createHandlers, g_stepHandlers, g_drawHandlers, g_eventDispatchers};',
            '', '} // namespace gml', '']
    write('game/tables/events/EventTableEntries.cpp', '\n'.join(out))


def constants(names):
    lists = {fields[0]: fields[1:] for fields in data_lines('resource_constants.txt')}
    own = [int(i) for i in lists['sprites_own']]
    # The sprite list holds every sprite with a constant, the own ones among them.
    sprites = [i for i in expand(lists['sprites']) if i not in own]
    objects = expand(lists['objects'])
    if len(sprites) + len(own) != len(expand(lists['sprites'])):
        sys.exit('an own sprite is missing from the sprite list')
    # The constant order of each kind: objects start with 498, sprites with the ones holding their own reference.
    object_order = [498] + [i for i in objects if i != 498]

    def macro(name, entries, doc):
        body = ' \\\n'.join(f'    X({n}, {i})' for n, i in entries)
        return f'// {doc}\n#define {name}(X) \\\n{body}\n'

    out = ['// Generated by tools/tables/make_program_tables.py from tools/tables/resource_constants.txt; do not edit.',
           '// Each list is X(name, index) in the constant order of its kind (creation, binding and release).',
           '#pragma once', '']
    out.append(macro('TARVOCK_FONT_CONSTANTS', [(f'fnt_{i}', i) for i in expand(lists['fonts'])], 'Fonts.'))
    out.append('// Objects never bound: they stay undefined for the whole run.\n'
               '#define TARVOCK_UNBOUND_OBJECT_CONSTANTS(X) \\\n'
               + ' \\\n'.join(f'    X(obj_unbound_{n}, -1)' for n in range(1, 5)) + '\n')
    out.append(macro('TARVOCK_OBJECT_CONSTANTS', [(names[i], i) for i in object_order], 'Objects.'))
    out.append(macro('TARVOCK_ROOM_CONSTANTS', [(f'rm_{i}', i) for i in expand(lists['rooms'])], 'Rooms.'))
    out.append(macro('TARVOCK_SOUND_CONSTANTS', [(f'snd_{i}', i) for i in expand(lists['sounds'])], 'Sounds.'))
    out.append(macro('TARVOCK_OWN_SPRITE_CONSTANTS', [(f'spr_{i}', i) for i in own],
                     'Sprites whose constants hold a reference of their own (the table gets another).'))
    out.append(macro('TARVOCK_SHARED_SPRITE_CONSTANTS', [(f'spr_{i}', i) for i in sprites],
                     'Sprites whose constants share the reference table\'s record.'))
    write('game/tables/ResourceConstantLists.h', '\n'.join(out))


def main():
    names = read_names()
    entries = read_entries()
    object_parent = dispatchers(names, entries)
    event_tables(names, entries, object_parent)
    constants(names)


if __name__ == '__main__':
    main()
