#!/usr/bin/env python3
"""Writes game/dialogue/AlternativeDialogueLines.cpp from tools/dialogue/alternative_conversations.txt.

    python3 tools/dialogue/make_alternative_dialogue.py

The list holds the conversations of scr_start_alternative_dialogue in the order in which the script tests them,
each with its pages, and the steps that run in a room before its cases. The output is source (committed); run
again after changing the list.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SOURCE = os.path.join(HERE, 'alternative_conversations.txt')
OUTPUT = os.path.join(ROOT, 'game', 'dialogue', 'AlternativeDialogueLines.cpp')
GLOBALS = {'69': 'kGlobal_level_active', '588': 'kGlobal_room_flag_588', '597': 'kGlobal_room_flag_597'}
SPEAKERS = {'c_aqua', 'c_yellow', 'c_red'}
OBJECT_KEYS = {'obj66': '&obj_npc_66', 'obj84': '&obj_scene_84'}
FIRST_LINE_MOST = 32
SECOND_LINE_MOST = 34


def fail(number, message):
    sys.exit(f'alternative_conversations.txt:{number}: {message}')


def check_line(number, text, most):
    if len(text) > most:
        fail(number, f'{len(text)} characters, at most {most}: {text}')
    for c in text:
        if not 32 <= ord(c) <= 122 or c == '#':
            fail(number, f'character {c!r} is not allowed: {text}')


def literal(text):
    return 'u"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def room_steps(number, fields):
    s = {'frozen': 'false', 'portrait': 'nullptr', 'frame': '-1', 'scale': 'false'}
    for token in fields[2:]:
        name, _, value = token.partition('=')
        if name == 'speed' and value == '0':
            s['frozen'] = 'true'
        elif name == 'portrait':
            s['portrait'] = f'&spr_{int(value)}'
        elif name == 'frame':
            s['frame'] = str(int(value))
        elif name == 'scale' and value == '1.5':
            s['scale'] = 'true'
        else:
            fail(number, f'unknown room step {token}')
    return f'&rm_{int(fields[1])}', s


def case(number, fields, portrait_rooms):
    if len(fields) != 8:
        fail(number, f'a case has 7 fields, found {len(fields) - 1}')
    _, rooms, argument, portrait, frame, speed, scale, also = fields
    names = rooms.split('/')
    if len(names) > 2:
        fail(number, f'a case names one or two rooms: {rooms}')
    c = {'room': f'&rm_{int(names[0])}', 'also_room': f'&rm_{int(names[1])}' if len(names) == 2 else 'nullptr'}
    if argument == 'any':
        c['key'] = ('ConversationKey::None', '0', 'nullptr')
    elif argument in OBJECT_KEYS:
        c['key'] = ('ConversationKey::Object', '0', OBJECT_KEYS[argument])
    else:
        c['key'] = ('ConversationKey::Integer', str(int(argument)), 'nullptr')
    c['portrait'] = f'&spr_{int(portrait)}'
    c['frame'] = str(int(frame))
    if speed not in ('0', '-') or scale not in ('1', '1.5'):
        fail(number, f'speed is 0 or -, scale 1 or 1.5: {speed} {scale}')
    c['frozen'] = 'true' if speed == '0' else 'false'
    c['scale'] = 'true' if scale == '1.5' else 'false'
    c['fade'], c['pickups'], c['global'] = 'nullptr', 'false', '-1'
    name, _, value = also.partition('=')
    if name == 'global' and value in GLOBALS:
        c['global'] = GLOBALS[value]
    elif name == 'speaker' and value in SPEAKERS:
        c['fade'] = f'&{value}'
    elif name == 'pickups' and not value:
        c['pickups'] = 'true'
    elif also != '-':
        fail(number, f'unknown also {also}')
    c['room_wide'] = 'true' if names[0] in portrait_rooms else 'false'
    c['pages'] = []
    return c


def read():
    cases, steps, portrait_rooms = [], [], set()
    with open(SOURCE) as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.startswith('#'):
                continue
            fields = line.split()
            if fields[0] == 'room':
                room, s = room_steps(number, fields)
                steps.append((room, s))
                if s['portrait'] != 'nullptr':
                    portrait_rooms.add(fields[1])
            elif fields[0] == 'case':
                cases.append(case(number, fields, portrait_rooms))
            else:
                if not cases or '|' not in line:
                    fail(number, 'a page is "<first line>|<second line>" after its case')
                first, second = line.split('|', 1)
                if not first:
                    fail(number, 'a first line is never empty')
                check_line(number, first, FIRST_LINE_MOST)
                check_line(number, second, SECOND_LINE_MOST)
                cases[-1]['pages'].append((first, second))
    for c in cases:
        if not c['pages']:
            sys.exit(f'alternative_conversations.txt: a case in {c["room"]} has no pages')
    return cases, steps


def main():
    cases, steps = read()
    out = ['// Written by tools/dialogue/make_alternative_dialogue.py from tools/dialogue/alternative_conversations.txt:',
           '// edit the list and run the script again.',
           '#include "game/dialogue/AlternativeDialogue.h"',
           '',
           '#include "game/tables/GameGlobals.h"',
           '#include "game/tables/ResourceConstants.h"',
           '#include "gml/runtime/objects/GMLSimulation.h"',
           '',
           'namespace gml {',
           '',
           'namespace {',
           'namespace alternative_lines {',
           '',
           'const AlternativePage kPages[] = {']
    first_page = 0
    for c in cases:
        c['first'] = first_page
        first_page += len(c['pages'])
        for first, second in c['pages']:
            out.append(f'    {{{literal(first)}, {literal(second)}}},')
    out += ['};', '',
            '// room, second room, key kind, key, object key, first page, pages, portrait, frame, frozen, scale,',
            '// speaker colour, pickups, global, room-wide',
            'const AlternativeConversation kConversations[] = {']
    for c in cases:
        fields = [c['room'], c['also_room'], *c['key'], str(c['first']), str(len(c['pages'])), c['portrait'],
                  c['frame'], c['frozen'], c['scale'], c['fade'], c['pickups'], c['global'], c['room_wide']]
        out.append('    {' + ', '.join(fields) + '},')
    out += ['};', '',
            '// room, frozen, portrait, frame, scale',
            'const RoomWideStatements kRoomSteps[] = {']
    for room, s in steps:
        out.append('    {' + ', '.join([room, s['frozen'], s['portrait'], s['frame'], s['scale']]) + '},')
    out += ['};', '',
            '} // namespace alternative_lines',
            '} // namespace', '',
            'std::span<const AlternativeConversation> AlternativeConversations() '
            '{ return alternative_lines::kConversations; }',
            'std::span<const AlternativePage> AlternativePages() { return alternative_lines::kPages; }',
            'std::span<const RoomWideStatements> AlternativeRoomSteps() { return alternative_lines::kRoomSteps; }',
            '', '} // namespace gml', '']
    with open(OUTPUT, 'w') as f:
        f.write('\n'.join(out))


if __name__ == '__main__':
    main()
