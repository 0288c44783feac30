#!/usr/bin/env python3
"""Writes the waves of data/levels/level_<n>.json from the curve below.

   scripts/level_curve.py

Each map level's fifteen waves spend a budget of zombie health that grows
geometrically from `start` to `end`; the rest of a map level's line says how
the budget is spent: zombie level, how many other kinds join the Basics, the
side stream's share, and the main sequence's waits. Kinds are introduced one
at a time (INTRO), each in a pair on its first wave. The layout of every file
is kept as it is. docs/BALANCE.md tells how the numbers were chosen.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')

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
    {'start': 340, 'end': 1900, 'level': 1, 'levelUpAt': 10, 'mix0': 1, 'mixEvery': 4, 'basicShare': 0.5, 'sideFrom': 4, 'side0': 0.12, 'wait0': 4.8, 'waitStep': 0.2, 'minWait': 2.1},
    {'start': 360, 'end': 2000, 'level': 1, 'levelUpAt': 8, 'mix0': 2, 'mixEvery': 4, 'basicShare': 0.5, 'sideFrom': 3, 'side0': 0.14, 'wait0': 4.6, 'waitStep': 0.2, 'minWait': 2.0},
    {'start': 380, 'end': 2050, 'level': 1, 'levelUpAt': 9, 'mix0': 2, 'mixEvery': 4, 'basicShare': 0.5, 'sideFrom': 2, 'side0': 0.16, 'wait0': 4.4, 'waitStep': 0.2, 'minWait': 1.9},
]

units = json.load(open(os.path.join(ROOT, 'data', 'units.json')))
Z = {z['zombieType']: z for z in units['zombies']}


def hp(kind, level):
    h = Z[kind]['levelStats'][0]['maxHealth']
    for _ in range(level - 1):
        h = math.ceil(h * 1.1)
    return h


# One new kind at a time: (map level, wave index, kind); all nine by the end
# of the second map level.
INTRO = [(0, 0, 'Basic'), (0, 3, 'Fast'), (0, 9, 'Gamer'), (0, 12, 'Construction'),
         (1, 1, 'WoodShield'), (1, 4, 'MetalShield'), (1, 7, 'HotDog'), (1, 10, 'Tank'), (1, 13, 'TankProtected')]


def avail(m, w):
    return [k for (mm, ww, k) in INTRO if (mm, ww) <= (m, w)]


def new_kind(m, w):
    for (mm, ww, k) in INTRO:
        if (mm, ww) == (m, w):
            return k
    return None


def f(x):
    return int(x) if float(x).is_integer() else round(x, 2)
for m, p in enumerate(CURVE):
    path = os.path.join(ROOT, 'data', 'levels', f'level_{m + 1}.json')
    waves = []
    total_before = 0; prev_health = None; increases = []
    for w in range(15):
        t = w / 14
        budget = p['start'] * (p['end'] / p['start']) ** t
        if m == 0 and w < 3: budget = 300 + 75 * w  # one pistol holds these
        level = p['level'] + (1 if w >= p['levelUpAt'] else 0)
        kinds = avail(m, w)
        newk = new_kind(m, w)
        others = [k for k in kinds if k not in ('Basic', newk)]
        # The newest kinds first, then round the older ones wave by wave.
        count = min(len(others), p['mix0'] + w // p['mixEvery'])
        side_share = 0.0 if w < p['sideFrom'] else min(0.3, p['side0'] + 0.03 * (w - p['sideFrom']))
        main_budget = budget * (1 - side_share)
        entries = []
        wait = max(p['minWait'], p['wait0'] - p['waitStep'] * w)
        if newk and newk != 'Basic':
            # The newcomer comes in a pair, after the wave's opening Basics.
            n_new = 1 if hp(newk, level) > 500 else 2
            main_budget -= n_new * hp(newk, level)
        # Kinds too heavy for this wave's mix wait for a bigger one.
        order = [k for k in others[::-1]
                 if hp(k, level) <= main_budget * (1 - p.get('basicShare', 0.5))] or others[::-1][:1]
        rest = order[1:]
        mix = (order[:1] + [rest[(i + w) % len(rest)] for i in range(min(count - 1, len(rest)))]) if count else []
        basic_share = 1.0 if not mix else p.get('basicShare', 0.5)
        mixed = []
        # Each mixed kind gets its share; one that its share cannot pay for
        # still comes once while the mix's budget lasts.
        mix_budget = main_budget * (1 - basic_share)
        for k in mix:
            n = int(main_budget * (1 - basic_share) / len(mix) / hp(k, level))
            if n == 0 and hp(k, level) <= mix_budget: n = 1
            if n > 0:
                mixed.append((k, n))
                mix_budget -= n * hp(k, level)
        used = sum(n * hp(k, level) for k, n in mixed)
        nb = max(1, round((main_budget - used) / hp('Basic', level)))
        first = max(1, nb // 2)
        entries.append({'WaitTime': f(wait), 'zombieType': 'Basic', 'Amount': first, 'level': level})
        if newk and newk != 'Basic':
            entries.append({'WaitTime': f(wait + 1), 'zombieType': newk, 'Amount': n_new, 'level': level})
        for k, n in mixed:
            entries.append({'WaitTime': f(wait + (0.5 if hp(k, level) > 300 else 0)), 'zombieType': k, 'Amount': n, 'level': level})
        if nb - first > 0:
            entries.append({'WaitTime': f(wait), 'zombieType': 'Basic', 'Amount': nb - first, 'level': level})
        # Neighbours of one kind, level and wait read as one entry.
        merged = []
        for e in entries:
            if merged and all(merged[-1][k] == e[k] for k in ('WaitTime', 'zombieType', 'level')):
                merged[-1]['Amount'] += e['Amount']
            else:
                merged.append(dict(e))
        entries = merged
        side = []
        swait_start = 0; spawn_time = 0
        if side_share > 0:
            sb = budget * side_share
            sk = ['Basic'] + ([mixed[-1][0]] if mixed and w >= p['sideFrom'] + 3 else [])
            for k in sk:
                n = max(1, int(sb / len(sk) / hp(k, level) / 2))
                side.append({'WaitTime': 4, 'zombieType': k, 'Amount': n, 'level': level})
            swait_start = max(8, 22 - w)
            # Two rounds of the entries.
            spawn_time = int(sum(e['Amount'] * 4 for e in side) * 2)
        health = sum(e['Amount'] * hp(e['zombieType'], e['level']) for e in entries)
        health += 2 * sum(e['Amount'] * hp(e['zombieType'], e['level']) for e in side)
        coins = sum(e['Amount'] * Z[e['zombieType']]['CoinReward'] for e in entries)
        coins += 2 * sum(e['Amount'] * Z[e['zombieType']]['CoinReward'] for e in side)
        inc = 0 if prev_health is None else round(100 * (health - prev_health) / prev_health, 1)
        if prev_health is not None: increases.append(inc)
        waves.append({'simultaneousWaitTime': swait_start, 'spawnTime': spawn_time, 'earnings': coins,
                      'totalEarnings': total_before, 'healthPercentageIncrease': inc, 'totalHealth': health,
                      'waveEntries': entries, 'simultaneousWave': side})
        total_before += coins; prev_health = health
    mean = round(sum(increases) / len(increases), 2)
    # Written in the shipped files' layout: one line per entry.
    text = open(path).read()
    layout = text[text.index('"layout"'):text.index('"meanHealthIncrease"')].rstrip()
    out = ['{', '  ' + layout,
           f'  "meanHealthIncrease": {mean},', '  "Entries": [']
    for i, wv in enumerate(waves):
        head = ', '.join(f'"{k}": {json.dumps(wv[k])}' for k in ('simultaneousWaitTime', 'spawnTime', 'earnings', 'totalEarnings'))
        head2 = ', '.join(f'"{k}": {json.dumps(wv[k])}' for k in ('healthPercentageIncrease', 'totalHealth'))
        def lst(es):
            if not es: return '[]'
            return '[\n' + ',\n'.join('        ' + json.dumps(e, separators=(', ', ': ')) for e in es) + '\n      ]'
        out.append('    {')
        out.append(f'      {head},')
        out.append(f'      {head2},')
        out.append(f'      "waveEntries": {lst(wv["waveEntries"])},')
        out.append(f'      "simultaneousWave": {lst(wv["simultaneousWave"])}')
        out.append('    }' + (',' if i < 14 else ''))
    out += ['  ]', '}']
    open(path, 'w').write('\n'.join(out) + '\n')
    print(m + 1, ' '.join(str(wv['totalHealth']) for wv in waves))
