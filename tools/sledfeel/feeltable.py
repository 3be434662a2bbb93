#!/usr/bin/env python3
"""Rides the feel measurements (build/bin/sledfeel) and writes their table into docs/sled.md.

Run it after any change of the sleds, the upgrade tables, the camera or the autoplay rider:
    python3 tools/sledfeel/feeltable.py [path/to/sledfeel | figures.json]
The table goes between the two marker lines of docs/sled.md; --print shows it instead.
"""
import json
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DOC = ROOT / 'docs' / 'sled.md'
BEGIN, END = '<!-- feel table: begin -->', '<!-- feel table: end -->'
SLEDS = ['Car0', 'Car1', 'Car2']
COURSES = [0, 1, 2, 3, 4, 5]


def figures(source):
    if source.suffix == '.json':
        return json.loads(source.read_text())
    return json.loads(subprocess.run([str(source)], check=True, capture_output=True, text=True).stdout)


def row(name, target, values, ok):
    cells = ' | '.join(values)
    return f'| {name} | {target} | {cells} | {"yes" if ok else "**no**"} |'


def fmt(v, digits=1):
    return f'{v:.{digits}f}'


def table(f):
    s = [f['sleds'][c] for c in SLEDS]
    lines = ['| figure | target | ' + ' | '.join(SLEDS) + ' | met |', '|---|---|' + '---|' * len(SLEDS) + '---|']
    air = [x['air'] for x in s]
    lines.append(row('air: throttle turn after 0.5 s, °/s', '150 … 400', [fmt(a['throttle_rate'], 0) for a in air],
                     all(150 <= a['throttle_rate'] <= 400 for a in air)))
    lines.append(row('air: brake turn after 0.5 s, °/s', '≤ −½ throttle', [fmt(a['brake_rate'], 0) for a in air],
                     all(a['brake_rate'] <= -0.5 * a['throttle_rate'] for a in air)))
    lines.append(row('air: spin left 0.5 s after the pedals', '≥ 0.7', [fmt(a['spin_kept'], 2) for a in air],
                     all(a['spin_kept'] >= 0.7 for a in air)))
    wh = [x['wheelie'] for x in s]
    lines.append(row('wheelie: nose ≥ 10° held, s (easing rider)', '≥ 2, no turn-over',
                     [fmt(w['longest_nose_up']) + (' over' if w['eased_turned_over'] else '') for w in wh],
                     all(w['longest_nose_up'] >= 2 and not w['eased_turned_over'] for w in wh)))
    lines.append(row('wheelie: held throttle, highest pitch °', 'no turn-over',
                     [fmt(w['held_max_pitch']) + (' over' if w['held_turned_over'] else '') for w in wh],
                     not any(w['held_turned_over'] for w in wh)))
    st = [x['stops'] for x in s]
    lines.append(row('top speed on the flat, m/s', '', [fmt(t['top_speed']) for t in st], True))
    lines.append(row('stop from top speed: brake / coast, m', '≤ 70 %',
                     [f"{fmt(t['brake_from_top'], 0)} / {fmt(t['coast_from_top'], 0)} "
                      f"({100 * t['brake_from_top'] / t['coast_from_top']:.0f} %)" for t in st],
                     all(t['brake_from_top'] <= 0.7 * t['coast_from_top'] for t in st)))
    lines.append(row('stop from 20 m/s: brake / coast, m', '≤ 60 %',
                     [f"{fmt(t['brake_from_20'], 0)} / {fmt(t['coast_from_20'], 0)} "
                      f"({100 * t['brake_from_20'] / t['coast_from_20']:.0f} %)" for t in st],
                     all(t['brake_from_20'] <= 0.6 * t['coast_from_20'] for t in st)))
    for key, name in (('nose_down_30', 'nose'), ('tail_down_30', 'tail')):
        land = [x[key] for x in s]
        lines.append(row(f'landing on the {name} at 30°: rides away (peak g)', 'yes',
                         [('yes' if l['rides_away'] else 'no') + f" ({fmt(l['peak_g'])})" for l in land],
                         all(l['rides_away'] for l in land)))
    races = f['races']
    auto = [r for r in races if r['rider'] == 'autoplay']

    def worst(key, pick, level=None):
        out = []
        for n in range(len(SLEDS)):
            vals = [r[key] for r in auto if r['sled'] == n and (level is None or r['level'] == level)]
            out.append(pick(vals))
        return out

    g = worst('peak_g', max)
    lines.append(row('landings in the races: peak deceleration, g', '< 20', [fmt(v) for v in g], all(v < 20 for v in g)))
    # A peak taken with the hull's own collider on the snow is the hull striking, not the
    # springs giving way: the meter tells the two apart.
    hull = [[r for r in auto if r['sled'] == n] for n in range(len(SLEDS))]
    lines.append(row('landings in the races: races whose peak had the hull on the snow', '',
                     [f"{sum(r.get('peak_on_hull', False) for r in rs)} / {len(rs)}" for rs in hull], True))
    # Each course's biggest jump (the run's longest flight off a take-off at jump speed, over
    # 40 m/s: slower long flights are off the climbs), landed with the body parallel to the
    # slope: what the landing hill itself gives.
    def biggest(run):
        flights = [x for x in run['flights'] if x['speed'] > 40]
        return max(flights, key=lambda x: x['air_time']) if flights else None

    for garage in ('first run', 'top'):
        flat = [[biggest(r) for r in f.get('flat', []) if r['sled'] == n and r['garage'] == garage]
                for n in range(len(SLEDS))]
        if not all(flat):
            continue
        peaks = [max(x['peak_g'] for x in runs) if all(runs) else float('nan') for runs in flat]
        lines.append(row(f'landing flat from each course\'s biggest jump ({garage}): peak deceleration, g', '< 20',
                         [fmt(v) for v in peaks], all(v < 20 for v in peaks)))
        travel = [max(x['travel'] for x in runs) if all(runs) else float('nan') for runs in flat]
        lines.append(row(f'landing flat from each course\'s biggest jump ({garage}): track travel, cm', 'visible',
                         [fmt(100 * v, 0) for v in travel], all(v >= 0.05 for v in travel)))
    c = worst('compression', max)
    lines.append(row('landings in the races: track travel, cm', 'visible', [fmt(100 * v, 0) for v in c],
                     all(v >= 0.05 for v in c)))
    lead = worst('min_lead_seconds', min)
    lines.append(row('camera: least travel ahead on screen, s', '≥ 2', [fmt(v, 2) for v in lead], all(v >= 2 for v in lead)))
    off = worst('ground_off_screen', sum)
    lines.append(row('camera: frames with the ground under the sled off screen', '0', [str(v) for v in off],
                     all(v == 0 for v in off)))
    zoom = worst('max_zoom_step', max)
    lines.append(row('camera: largest zoom step a frame, % of the view height', '≤ 2', [fmt(100 * v, 2) for v in zoom],
                     all(v <= 0.02 for v in zoom)))
    out = ['\n'.join(lines), '']
    # Race times at first-run levels, and the finish rates.
    head = '| course | ' + ' | '.join(f'{c} time, s' for c in SLEDS) + ' | each ≥ 3 % faster | autoplay finishes | throttle-only finishes |'
    out += [head, '|---|' + '---|' * (len(SLEDS) + 3)]
    for level in COURSES:
        runs = [r for r in auto if r['level'] == level]
        times = []
        for n in range(len(SLEDS)):
            mine = [r['result']['time'] for r in runs if r['sled'] == n and r['result']['ending'] == 'finish']
            times.append(sum(mine) / len(mine) if mine else float('nan'))
        faster = all(times[i + 1] <= 0.97 * times[i] for i in range(len(times) - 1))
        done = sum(r['result']['ending'] == 'finish' for r in runs)
        thr = [r for r in races if r['rider'] == 'throttle' and r['level'] == level]
        tdone = sum(r['result']['ending'] == 'finish' for r in thr)
        out.append(f'| Level{level} | ' + ' | '.join(fmt(t) for t in times) +
                   f' | {"yes" if faster else "**no**"} | {done} / {len(runs)} | {tdone} / {len(thr)} |')
    out.append('')
    # Level0 by garage level: the mean of the three riders' times, as the courses above (a run
    # that does not finish counts as never arriving).
    garage = f.get('garage', [])
    levels = sorted({r['level'] for r in garage})
    out += ['| Level0 time, s, at garage level | ' + ' | '.join(str(n) for n in levels) + ' | each step shorter |',
            '|---|' + '---|' * (len(levels) + 1)]
    for n, car in enumerate(SLEDS):
        for kind in ('Engine', 'Speed'):
            ts = []
            for level in levels:
                rs = [r for r in garage if r['sled'] == n and r['kind'] == kind and r['level'] == level]
                done = [r['time'] for r in rs if r['ending'] == 'finish']
                ts.append(sum(done) / len(done) if len(done) == len(rs) else float('inf'))
            ok = all(ts[i + 1] < ts[i] for i in range(len(ts) - 1))
            # Two decimals: the top steps gain a few hundredths.
            out.append(f'| {car} {kind.lower()} | ' + ' | '.join(fmt(t, 2) for t in ts) + f' | {"yes" if ok else "**no**"} |')
    return '\n'.join(out)


def main():
    args = [a for a in sys.argv[1:] if a != '--print']
    source = Path(args[0]) if args else ROOT / 'build' / 'bin' / 'sledfeel'
    text = table(figures(source))
    if '--print' in sys.argv:
        print(text)
        return
    doc = DOC.read_text()
    start, end = doc.index(BEGIN) + len(BEGIN), doc.index(END)
    DOC.write_text(doc[:start] + '\n' + text + '\n' + doc[end:])


if __name__ == '__main__':
    main()
