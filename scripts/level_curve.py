#!/usr/bin/env python3
"""Writes the waves of the map levels' files from the curve below.

   scripts/level_curve.py [DATA]

DATA is the data folder (default: data/ of this tree); its units.json gives
the zombies' health and rewards, and each levels/level_<n>.json keeps its
layout while its waves are written anew.

Each map level's fifteen waves spend a budget of zombie health that grows
geometrically from `start` to `end`; the rest of a map level's line says how
the budget is spent. Kinds are introduced one at a time (INTRO). The authored
figures of each wave (totalHealth, earnings, totalEarnings,
healthPercentageIncrease) and the file's meanHealthIncrease are derived.
docs/BALANCE.md tells how the numbers were chosen.
"""
import json
import math
import os
import sys

WAVES = 15

# start/end: the first and last wave's health budget. level: the zombies'
# level, one more from wave index levelUpAt. mix0 + wave // mixEvery: how
# many kinds besides Basic a wave may mix, newest first and then round the
# older ones; basicShare: the main sequence's share of Basics when mixing.
# sideFrom: the first wave with a side stream, taking side0 of the budget
# and 3 % more each wave after (at most 30 %). wait0 - waitStep * wave: the
# main sequence's wait, at least minWait.
CURVE = [
    {'start': 300, 'end': 700, 'level': 1, 'levelUpAt': 15, 'mix0': 0, 'mixEvery': 4, 'basicShare': 0.7, 'sideFrom': 7, 'side0': 0.1, 'wait0': 5, 'waitStep': 0.14, 'minWait': 3.0},
    {'start': 320, 'end': 1450, 'level': 1, 'levelUpAt': 12, 'mix0': 1, 'mixEvery': 4, 'basicShare': 0.5, 'sideFrom': 5, 'side0': 0.1, 'wait0': 5, 'waitStep': 0.2, 'minWait': 2.2},
    {'start': 340, 'end': 2400, 'level': 1, 'levelUpAt': 10, 'mix0': 1, 'mixEvery': 4, 'basicShare': 0.5, 'sideFrom': 4, 'side0': 0.12, 'wait0': 4.8, 'waitStep': 0.2, 'minWait': 2.1},
    {'start': 360, 'end': 2600, 'level': 1, 'levelUpAt': 8, 'mix0': 2, 'mixEvery': 4, 'basicShare': 0.5, 'sideFrom': 3, 'side0': 0.14, 'wait0': 4.6, 'waitStep': 0.2, 'minWait': 2.0},
    {'start': 380, 'end': 2600, 'level': 1, 'levelUpAt': 9, 'mix0': 2, 'mixEvery': 4, 'basicShare': 0.5, 'sideFrom': 2, 'side0': 0.16, 'wait0': 4.4, 'waitStep': 0.2, 'minWait': 1.9},
]


# One new kind at a time: (map level, wave index, kind); all nine by the end
# of the second map level.
INTRO = [(0, 0, 'Basic'), (0, 3, 'Fast'), (0, 9, 'Gamer'), (0, 12, 'Construction'),
         (1, 1, 'WoodShield'), (1, 4, 'MetalShield'), (1, 7, 'HotDog'), (1, 10, 'Tank'), (1, 13, 'TankProtected')]


# The first waves of the first map level: 4, 5 and 6 Basics, which one
# pistol dragged out holds.
OPENING = [300, 375, 450]
# Side streams: the wait of each entry, and two rounds of its entries.
SIDE_WAIT = 4
SIDE_ROUNDS = 2
# A newcomer this heavy comes alone rather than in a pair.
HEAVY = 500


def health(zombies, kind, level):
    """Level-1 health grown by 1.1 a level, rounded up each step."""
    value = zombies[kind]['levelStats'][0]['maxHealth']
    for _ in range(level - 1):
        value = math.ceil(value * 1.1)
    return value


def known_kinds(map_level, wave):
    return [kind for (m, w, kind) in INTRO if (m, w) <= (map_level, wave)]


def new_kind(map_level, wave):
    return next((kind for (m, w, kind) in INTRO if (m, w) == (map_level, wave)), None)


def number(x):
    return int(x) if float(x).is_integer() else round(x, 2)


def entry(wait, kind, amount, level):
    return {'WaitTime': number(wait), 'zombieType': kind, 'Amount': amount, 'level': level}


def make_wave(zombies, map_level, curve, wave):
    hp = lambda kind: health(zombies, kind, level)
    budget = curve['start'] * (curve['end'] / curve['start']) ** (wave / (WAVES - 1))
    if map_level == 0 and wave < len(OPENING):
        budget = OPENING[wave]
    level = curve['level'] + (1 if wave >= curve['levelUpAt'] else 0)
    newcomer = new_kind(map_level, wave)
    others = [kind for kind in known_kinds(map_level, wave) if kind not in ('Basic', newcomer)]
    count = min(len(others), curve['mix0'] + wave // curve['mixEvery'])
    side_share = 0.0 if wave < curve['sideFrom'] else min(0.3, curve['side0'] + 0.03 * (wave - curve['sideFrom']))
    main_budget = budget * (1 - side_share)
    wait = max(curve['minWait'], curve['wait0'] - curve['waitStep'] * wave)
    newcomers = 0
    if newcomer and newcomer != 'Basic':
        newcomers = 1 if hp(newcomer) > HEAVY else 2
        main_budget -= newcomers * hp(newcomer)

    # Kinds too heavy for this wave's mix wait for a bigger one.
    share = main_budget * (1 - curve['basicShare'])
    order = [kind for kind in others[::-1] if hp(kind) <= share] or others[::-1][:1]
    rest = order[1:]
    mix = (order[:1] + [rest[(i + wave) % len(rest)] for i in range(min(count - 1, len(rest)))]) if count else []
    basic_share = curve['basicShare'] if mix else 1.0
    # Each mixed kind gets its share; one that its share cannot pay for still
    # comes once while the mix's budget lasts.
    mixed = []
    left = main_budget * (1 - basic_share)
    for kind in mix:
        amount = int(main_budget * (1 - basic_share) / len(mix) / hp(kind))
        if amount == 0 and hp(kind) <= left:
            amount = 1
        if amount > 0:
            mixed.append((kind, amount))
            left -= amount * hp(kind)
    basics = max(1, round((main_budget - sum(n * hp(k) for k, n in mixed)) / hp('Basic')))
    opening = max(1, basics // 2)

    entries = [entry(wait, 'Basic', opening, level)]
    if newcomers:
        entries.append(entry(wait + 1, newcomer, newcomers, level))
    for kind, amount in mixed:
        entries.append(entry(wait + (0.5 if hp(kind) > 300 else 0), kind, amount, level))
    if basics > opening:
        entries.append(entry(wait, 'Basic', basics - opening, level))
    # Neighbours of one kind, level and wait read as one entry.
    merged = []
    for e in entries:
        if merged and all(merged[-1][k] == e[k] for k in ('WaitTime', 'zombieType', 'level')):
            merged[-1]['Amount'] += e['Amount']
        else:
            merged.append(e)

    side = []
    side_start = 0
    side_budget = 0
    if side_share > 0:
        kinds = ['Basic'] + ([mixed[-1][0]] if mixed and wave >= curve['sideFrom'] + 3 else [])
        for kind in kinds:
            amount = max(1, int(budget * side_share / len(kinds) / hp(kind) / SIDE_ROUNDS))
            side.append(entry(SIDE_WAIT, kind, amount, level))
        side_start = max(8, 22 - wave)
        side_budget = sum(e['Amount'] * SIDE_WAIT for e in side) * SIDE_ROUNDS
    return merged, side, side_start, side_budget


def write_level(zombies, map_level, curve, path):
    waves = []
    earned = 0
    previous = None
    increases = []
    for wave in range(WAVES):
        entries, side, side_start, side_budget = make_wave(zombies, map_level, curve, wave)
        total = sum(e['Amount'] * health(zombies, e['zombieType'], e['level']) for e in entries)
        total += SIDE_ROUNDS * sum(e['Amount'] * health(zombies, e['zombieType'], e['level']) for e in side)
        coins = sum(e['Amount'] * zombies[e['zombieType']]['CoinReward'] for e in entries)
        coins += SIDE_ROUNDS * sum(e['Amount'] * zombies[e['zombieType']]['CoinReward'] for e in side)
        increase = 0 if previous is None else round(100 * (total - previous) / previous, 1)
        if previous is not None:
            increases.append(increase)
        waves.append({'simultaneousWaitTime': side_start, 'spawnTime': side_budget, 'earnings': coins,
                      'totalEarnings': earned, 'healthPercentageIncrease': increase, 'totalHealth': total,
                      'waveEntries': entries, 'simultaneousWave': side})
        earned += coins
        previous = total

    # The shipped files' layout: the layout as it was, one line per entry.
    text = open(path).read()
    layout = text[text.index('"layout"'):text.index('"meanHealthIncrease"')].rstrip()
    lines = ['{', '  ' + layout, f'  "meanHealthIncrease": {round(sum(increases) / len(increases), 2)},',
             '  "Entries": [']

    def fields(wave, names):
        return ', '.join(f'"{name}": {json.dumps(wave[name])}' for name in names)

    def listing(entries):
        if not entries:
            return '[]'
        return '[\n' + ',\n'.join('        ' + json.dumps(e, separators=(', ', ': ')) for e in entries) + '\n      ]'

    for i, wave in enumerate(waves):
        lines += ['    {',
                  '      ' + fields(wave, ('simultaneousWaitTime', 'spawnTime', 'earnings', 'totalEarnings')) + ',',
                  '      ' + fields(wave, ('healthPercentageIncrease', 'totalHealth')) + ',',
                  f'      "waveEntries": {listing(wave["waveEntries"])},',
                  f'      "simultaneousWave": {listing(wave["simultaneousWave"])}',
                  '    }' + (',' if i < len(waves) - 1 else '')]
    lines += ['  ]', '}']
    with open(path, 'w') as out:
        out.write('\n'.join(lines) + '\n')
    print(f'level_{map_level + 1}.json:', ' '.join(str(wave['totalHealth']) for wave in waves))


def main():
    args = sys.argv[1:]
    if args in (['-h'], ['--help']):
        print(__doc__.strip())
        return 0
    # Checked before a single file is written.
    if len(args) > 1 or (args and args[0].startswith('-')):
        print(f'level_curve.py: takes one data folder at most, not {" ".join(args)}; try --help', file=sys.stderr)
        return 2
    data = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data')
    if not os.path.isfile(os.path.join(data, 'units.json')) or not os.path.isdir(os.path.join(data, 'levels')):
        print(f'level_curve.py: {data} is not a data folder (it needs units.json and levels/); try --help',
              file=sys.stderr)
        return 2
    units = json.load(open(os.path.join(data, 'units.json')))
    zombies = {zombie['zombieType']: zombie for zombie in units['zombies']}
    for map_level, curve in enumerate(CURVE):
        write_level(zombies, map_level, curve, os.path.join(data, 'levels', f'level_{map_level + 1}.json'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
