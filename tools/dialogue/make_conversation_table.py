#!/usr/bin/env python3
"""Writes game/dialogue/ConversationRows.cpp from tools/dialogue/conversations.txt.

    python3 tools/dialogue/make_conversation_table.py

The list holds the conversations of scr_start_dialogue in the order in which the script tests them, and the
statements that stand before the key tests of a room block. The output is source (committed); run again after
changing the list.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUTPUT = os.path.join(ROOT, 'game', 'dialogue', 'ConversationRows.cpp')
GLOBALS = {'69': 'kGlobal_level_active', '588': 'kGlobal_room_flag_588', '597': 'kGlobal_room_flag_597'}
FADE_COLOURS = {'c_aqua', 'c_yellow', 'c_red'}


def fail(number, message):
    sys.exit(f'conversations.txt:{number}: {message}')


def sprite(text):
    return 'nullptr' if text == '-' else f'&spr_{int(text)}'


def room_block(number, text):
    rooms = text.split('/')
    if len(rooms) > 2:
        fail(number, f'a block tests one or two rooms: {text}')
    first = f'&rm_{int(rooms[0])}'
    second = f'&rm_{int(rooms[1])}' if len(rooms) == 2 else 'nullptr'
    return first, second


def key(number, text):
    if text == '-':
        return 'ConversationKey::None', '0', 'nullptr'
    if text.startswith('obj'):
        index = int(text[3:])
        if index not in (66, 84):
            fail(number, f'object keys are obj66 and obj84: {text}')
        names = {66: 'obj_npc_66', 84: 'obj_scene_84'}
        return 'ConversationKey::Object', '0', f'&{names[index]}'
    return 'ConversationKey::Integer', str(int(text)), 'nullptr'


def statements(number, tokens):
    s = {'frozen': 'false', 'frame': '-1', 'fade': 'nullptr', 'pickup': 'false', 'scale': 'false',
         'controller': 'nullptr', 'tutorial': 'false', 'roomwide': 'false'}
    for token in tokens:
        name, _, value = token.partition('=')
        if name == 'frozen' and not value:
            s['frozen'] = 'true'
        elif name == 'frame' and value:
            s['frame'] = str(int(value))
        elif name == 'fade' and value in FADE_COLOURS:
            s['fade'] = f'&{value}'
        elif name == 'pickup' and not value:
            s['pickup'] = 'true'
        elif name == 'scale' and not value:
            s['scale'] = 'true'
        elif name == 'controller' and value:
            s['controller'] = sprite(value)
        elif name == 'tutorial' and not value:
            s['tutorial'] = 'true'
        elif name == 'room-wide' and not value:
            s['roomwide'] = 'true'
        else:
            fail(number, f'unknown statement {token}')
    return s


def read():
    rows, before = [], []
    with open(os.path.join(HERE, 'conversations.txt')) as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.startswith('#'):
                continue
            if line.startswith('before '):
                fields = line.split()
                s = {'frozen': 'false', 'portrait': 'nullptr', 'frame': '-1', 'scale': 'false'}
                for token in fields[2:]:
                    name, _, value = token.partition('=')
                    if name == 'frozen':
                        s['frozen'] = 'true'
                    elif name == 'portrait':
                        s['portrait'] = sprite(value)
                    elif name == 'frame':
                        s['frame'] = str(int(value))
                    elif name == 'scale':
                        s['scale'] = 'true'
                    else:
                        fail(number, f'unknown statement {token}')
                before.append((f'&rm_{int(fields[1])}', s))
                continue
            fields = line.split('\t')
            if len(fields) != 8:
                fail(number, f'expected 8 tab-separated fields, found {len(fields)}')
            room, key_text, portrait, pairs, ids, last, glob, other = fields
            pairs = int(pairs)
            if ids == '-':
                first_id, id_count = 0, 0
            else:
                a, b = (int(x) for x in ids.split('-'))
                first_id, id_count = a, b - a + 1
            if id_count != 2 * pairs:
                fail(number, f'{pairs} pairs need {2 * pairs} ids, the range has {id_count}')
            last = -1 if last == '-' else int(last)
            if glob != '-' and glob not in GLOBALS:
                fail(number, f'unknown global {glob}')
            rows.append({
                'rooms': room_block(number, room), 'key': key(number, key_text), 'portrait': sprite(portrait),
                'pairs': pairs, 'first': first_id, 'last': last,
                'global': GLOBALS.get(glob, '-1'),
                's': statements(number, [] if other == '-' else other.split())})
    return rows, before


def main():
    rows, before = read()
    out = ['// Written by tools/dialogue/make_conversation_table.py from tools/dialogue/conversations.txt: edit the list',
           '// and run the script again.',
           '#include "game/dialogue/ConversationTable.h"',
           '',
           '#include "game/tables/GameGlobals.h"',
           '#include "game/tables/ResourceConstants.h"',
           '#include "gml/runtime/objects/GMLSimulation.h"',
           '',
           'namespace gml {',
           '',
           'namespace {',
           'namespace conversation_rows {',
           '',
           '// room, second room, key kind, key, object key, portrait, pairs, first id, last, global, frozen, frame,',
           '// fade colour, pickup mode, scale, controller portrait, tutorial, room-wide',
           'const ConversationRow kRows[] = {']
    for r in rows:
        s = r['s']
        fields = [r['rooms'][0], r['rooms'][1], *r['key'], r['portrait'], str(r['pairs']), str(r['first']),
                  str(r['last']), r['global'], s['frozen'], s['frame'], s['fade'], s['pickup'], s['scale'],
                  s['controller'], s['tutorial'], s['roomwide']]
        out.append('    {' + ', '.join(fields) + '},')
    out += ['};', '',
            '// room, frozen, portrait, frame, scale',
            'const RoomWideStatements kBefore[] = {']
    for room, s in before:
        out.append('    {' + ', '.join([room, s['frozen'], s['portrait'], s['frame'], s['scale']]) + '},')
    out += ['};', '',
            '} // namespace conversation_rows',
            '} // namespace', '',
            'std::span<const ConversationRow> ConversationRows() { return conversation_rows::kRows; }',
            'std::span<const RoomWideStatements> RoomWideRows() { return conversation_rows::kBefore; }', '',
            '} // namespace gml', '']
    with open(OUTPUT, 'w') as f:
        f.write('\n'.join(out))


if __name__ == '__main__':
    main()
