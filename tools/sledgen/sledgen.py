#!/usr/bin/env python3
"""Writes the sled templates (Car0, Car1, Car2, Kuski, CarSound) and the sled test course.

Run it with python3 after changing a value below; it rewrites the files in data/ (or in
the folder given as its argument, with templates/ and scenes/ below it). The reasons for
the values are in docs/sled.md.
"""
import json
import math
import sys
from pathlib import Path

DATA = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / 'data'

# The hull: a 4.0 x 0.7 box, as the sled pictures are drawn. Its collider is the top of it,
# so the track's springs have HULL_CLEARANCE of travel before the hull meets the snow.
HULL = (4.0, 0.7)
HULL_COLLIDER = (3.6, 0.3, 0.2)      # width, height, offset up
HULL_MASS = 200
RIDER_MASS = 99                      # the rider as the template dresses it
# The track: a drive sprocket inside the hull (motor 0, off the snow) and ground rollers.
ROLLER_RADIUS = 0.2                  # top speed = motor limit x radius
TRACK_MASS = 600                   # heavy rollers: stopping them in the air turns the nose down
SPROCKET_AT = (0.9, -0.1)
ROLLERS_FROM, ROLLERS_TO = 0.5, -1.7
DRIVE_TORQUE = 9000                # N m over the ground rollers
DEGREE_UNITS = 180.0 / math.pi       # engine torques are in degree units
# The hull and rider bounce on the track at this frequency (Hz) whatever the number of
# rollers: half of the stiffness is the wheel joints', half the track springs'.
BOUNCE = 2.5
SUSPENSION_DAMPING = 0.5
# The ski carries the nose against the brake's nose-down torque: heavy and stiff enough that
# braking hard at speed does not tip the sled over its front roller.
SKI_MASS = 20
# The ski rides this high over the bottom of the rollers (its centre, a 0.12 m board): on the
# flat and on climbs the rollers carry the weight and grip, and the ski takes the nose when
# it dips (braking, nose-down landings).
SKI_LIFT = 0.14
SKI_SPRINGS = (8, 0.4)             # EtuJousitus
GRIP_BREAK, BOOT_BREAK = 120000, 150000
RIDER_OUTFIT = 2                     # the pictures until the race controller dresses the rider
RIDER_TORSOS = (46.667, 23.333)      # as the race controller sets them for a 70 kg outfit
HANDLEBAR = (0.36, 0.6)              # where the sled pictures draw the bar
RIDER_MUSCLE = 30000                 # degree units, about 520 N m at knee, waist and neck
# Coasting ramps the motors down this slowly (degrees a second a second, 1.4 m/s^2 at the
# rollers), so letting go of the throttle keeps the speed and the brake is what stops.
COASTING = -550

# Per sled: the drive's body torques (throttle nose up, brake nose down), the centre of mass
# moved forward and down against the throttle (CenterOfMass), and the garage's
# tables, (level 0, step a level) of the forward speed limit and of the drive ramp. A new
# player's sled 0 starts at level 5; each sled bought is faster at level 0 than the one
# before it at the levels a player has on it.
DRIVE = {
    'Car0': {'throttle': 41000, 'brake': -55000, 'balance': (0.1, -0.2), 'engine': (-11500, -310), 'speed': (1100, 60), 'grip': 5},
    'Car1': {'throttle': 28000, 'brake': -45000, 'balance': (0.15, -0.2), 'engine': (-14800, -300), 'speed': (1650, 120), 'grip': 6},
    'Car2': {'throttle': 26000, 'brake': -50000, 'balance': (0.45, -0.3), 'engine': (-16400, -250), 'speed': (2150, 140), 'grip': 7},
}

SLEDS = [  # name, wheel joints (sprocket included), track springs, comment
    ('Car0', 3, 2, 'A drive sprocket and two track rollers, two track springs.'),
    ('Car1', 5, 4, 'A drive sprocket and four track rollers, four track springs.'),
    ('Car2', 8, 2, 'A drive sprocket and seven track rollers, two track springs.'),
]


def r3(v):
    return round(v, 3)


def flat(v):
    return not isinstance(v, (dict, list)) or (
        isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v))


def dumps(v, ind=0):
    """JSON with one line per component and per plain object."""
    sp = '  ' * ind
    if isinstance(v, dict):
        if all(flat(x) for x in v.values()):
            return json.dumps(v, ensure_ascii=False)
        items = [f'{sp}  {json.dumps(k)}: {dumps(x, ind + 1)}' for k, x in v.items()]
        return '{\n' + ',\n'.join(items) + '\n' + sp + '}'
    if isinstance(v, list) and not flat(v):
        return '[\n' + ',\n'.join(sp + '  ' + dumps(x, ind + 1) for x in v) + '\n' + sp + ']'
    return json.dumps(v, ensure_ascii=False)


def write(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dumps(doc) + '\n')


def steps(first, step, count=10):
    return [r3(first + step * i) for i in range(count)]


def upgrade_tables(name, track_springs):
    """One entry per garage level, level 0 first."""
    d = DRIVE[name]
    freq, damping = track_springs
    return {
        "engineUpgrade": steps(*d['engine']),
        "speedUpgrade": steps(*d['speed']),
        "SuspensionUpgradeBackFront": steps(damping, 0.03),
        "BackSuspensionFrequency": steps(freq, r3(freq * 0.05)),
        "SuspensionUpgradeBackBack": steps(damping, 0.03),
        "BackBackSuspensionFrequency": steps(freq, r3(freq * 0.05)),
        "FrontSuspensionUpgrade": steps(SKI_SPRINGS[1], 0.05),
        "frontSuspensionFrequency": steps(SKI_SPRINGS[0], 0.5),
        # The grip grades. A new player's sled 0 starts at level 5; the levels below keep that
        # grip, so a sled never grips worse than the courses were tuned for, and each level
        # above adds one. The sleds bought start on a better grade.
        "trackFrictionUpgrade": [f"takapyora{max(d['grip'], g)}" for g in range(10)],
    }


def joint_frequency(share, joints, roller_mass):
    """The frequency that gives `joints` joints `share` of the hull's bounce stiffness. The
    engine makes a joint's stiffness from the reduced mass of the two bodies it joins."""
    reduced = HULL_MASS * roller_mass / (HULL_MASS + roller_mass)
    stiffness = share * (HULL_MASS + RIDER_MASS) * (2 * math.pi * BOUNCE) ** 2
    return r3(math.sqrt(stiffness / (joints * reduced)) / (2 * math.pi))


def car(name, wheels, springs, comment):
    k = name[-1]
    length, height = HULL
    roller_y = -height / 2 - 0.6 * ROLLER_RADIUS
    ground = wheels - 1
    xs = [SPROCKET_AT[0]] + [r3(ROLLERS_FROM + (ROLLERS_TO - ROLLERS_FROM) * i / (ground - 1))
                             for i in range(ground)]
    ys = [SPROCKET_AT[1]] + [r3(roller_y)] * ground
    torque = r3(DRIVE_TORQUE / ground * DEGREE_UNITS)
    roller_mass = TRACK_MASS / wheels
    wheel_suspension = (joint_frequency(0.5, ground, roller_mass), SUSPENSION_DAMPING)
    track_springs = (joint_frequency(0.5, springs, roller_mass), SUSPENSION_DAMPING)
    d = DRIVE[name]
    comps = [
        {"type": "Rigidbody2D", "mass": HULL_MASS, "angularDrag": 0.05, "sleepMode": "NeverSleep"},
        {"type": "BoxCollider2D", "size": list(HULL_COLLIDER[:2]), "offset": [0, HULL_COLLIDER[2]]},
        {"type": "SpriteRenderer", "sprite": f"sprites/sled{k}", "sortingOrder": 1},
    ]
    for i, x in enumerate(xs):
        comps.append({"type": "WheelJoint2D", "connectedBody": f"Tela/Rulla{i}", "anchor": [x, ys[i]],
                      "useMotor": True, "motorSpeed": 0, "maxMotorTorque": torque,
                      # The sprocket's joint holds only the sprocket.
                      "suspensionFrequency": wheel_suspension[0] if i else 4,
                      "suspensionDampingRatio": wheel_suspension[1] if i else 0.7, "suspensionAngle": 90})
    # Track springs from above the track to its front and back rollers (and the next pair in).
    for front, back in [(1, wheels - 1), (2, wheels - 2)][:springs // 2]:
        for i in (front, back):
            comps.append({"type": "SpringJoint2D", "connectedBody": f"Tela/Rulla{i}",
                          "anchor": [xs[i], 0.2], "connectedAnchor": [0, 0],
                          "autoConfigureConnectedAnchor": False, "autoConfigureDistance": True})
    comps += [
        # The garage's levels, written into the drive, the springs and the track grip as the
        # sled is placed, before they start. Level 0 is the tuning above.
        {"type": "UpgradeLoader", "carID": int(k), **upgrade_tables(name, track_springs)},
        {"type": "WheelJointCarMovement", "torqueDirPositive": d['throttle'], "torqueDirNegative": d['brake'],
         "decelerationRate": COASTING},
        {"type": "Jousitus", "EtujousenJaykkyys": track_springs[1], "TakajousenJaykkyys": track_springs[1],
         "EtuJousenTaajuus": track_springs[0], "TakaJousenTaajuus": track_springs[0]},
        {"type": "CenterOfMass", "x": d['balance'][0], "y": d['balance'][1]},
        {"type": "WheelieScore", "groundCheckPoint": "TakaProbe", "groundCheckPointSukset": "SuksiProbe",
         "groundCheckPointKypara": "Kuski/kypara", "groundCheckRadius": 0.12,
         "groundCheckRadiusSukset": 0.12, "groundCheckRadiusKypara": 0.35,
         "groundLayer": 1 << 8},  # the Ground layer
    ]
    rollers = []
    for i, x in enumerate(xs):
        c = [{"type": "Rigidbody2D", "mass": r3(roller_mass), "sleepMode": "NeverSleep"},
             {"type": "CircleCollider2D", "radius": ROLLER_RADIUS, "sharedMaterial": "materials/takapyora5.json"},
             # The sprocket turns inside the hull, behind its picture.
             {"type": "SpriteRenderer", "sprite": f"sprites/sled{k}_wheel", "sortingOrder": 0 if i == 0 else 2}]
        if i == 0:
            c.append({"type": "EngineSound", **{f"Audio{a}": f"CarSound/Audio{a}" for a in range(1, 17)}})
        rollers.append({"name": f"Rulla{i}", "layer": "Sled", "position": [x, ys[i]], "components": c})
    ski = {"name": "Suksi", "layer": "Sled", "position": [1.7, r3(roller_y - ROLLER_RADIUS + SKI_LIFT)], "components": [
        {"type": "Rigidbody2D", "mass": SKI_MASS, "sleepMode": "NeverSleep"},
        {"type": "BoxCollider2D", "size": [1.4, 0.12], "sharedMaterial": "materials/suksi.json"},
        {"type": "SpriteRenderer", "sprite": f"sprites/sled{k}_ski", "sortingOrder": 1},
        {"type": "WheelJoint2D", "connectedBody": ".", "suspensionFrequency": SKI_SPRINGS[0],
         "suspensionDampingRatio": 0.7, "suspensionAngle": 90},
        {"type": "SpringJoint2D", "connectedBody": ".", "anchor": [0.6, 0],
         "connectedAnchor": [2.3, -0.2], "autoConfigureConnectedAnchor": False},
        {"type": "SpringJoint2D", "connectedBody": ".", "anchor": [-0.6, 0],
         "connectedAnchor": [1.1, -0.2], "autoConfigureConnectedAnchor": False},
        {"type": "EtuJousitus", "Etujousen1_Jaykkyys": SKI_SPRINGS[1], "JousenTaajuus": SKI_SPRINGS[0]}]}
    sensor_y = r3(roller_y - ROLLER_RADIUS - 0.05)
    # The ski's sensor and probe sit as far under the ski as the others under the rollers.
    ski_sensor_y = r3(sensor_y + SKI_LIFT - 0.1)

    def sensor(n, t, x, w, y=sensor_y):
        return {"name": n, "layer": "Sensor", "position": [x, y], "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [w, 0.15]}, {"type": t}]}

    doc = {
        "comment": comment + " Written by tools/sledgen/sledgen.py: change it there. Tuning notes: docs/sled.md.",
        "name": name, "tag": "Player", "layer": "Sled", "components": comps,
        "children": [
            # Every roller (the sprocket too) shares the grip material the garage chose.
            {"name": "Tela", "layer": "Sled", "components": [{"type": "TelanPito"}], "children": rollers},
            # The tread along the bottom run, scrolling with the revolutions.
            {"template": "TelaNauha", "name": "TelaNauha", "position": [-0.6, -0.59], "scale": [2.6, 1],
             "set": {".#MeshRenderer": {"textureScale": [2.03125, 1]}}},
            {"name": "Jarruvalo", "position": [-2.0, 0.05], "components": [
                {"type": "Light", "color": [1, 0.15, 0.1, 1], "intensity": 6, "range": 5},
                {"type": "Jarruvalo"}]},
            {"template": "SnowSpray", "name": "SnowSpray", "position": [-1.85, -0.6]},
            {"name": "TelaKuva", "position": [r3((ROLLERS_FROM + ROLLERS_TO) / 2), r3(roller_y)],
             "components": [{"type": "SpriteRenderer", "sprite": f"sprites/sled{k}_track", "sortingOrder": 0}]},
            ski,
            sensor("Maassa", "GroundCheck", -0.6, 3.0),
            sensor("Pera", "GroundCheckPera", -1.7, 0.6),
            sensor("Sukset", "GroundCheckSukset", 1.7, 1.2, ski_sensor_y),
            {"name": "TakaProbe", "position": [-1.7, sensor_y]},
            {"name": "SuksiProbe", "position": [1.7, ski_sensor_y]},
            {"name": "CoinTrigger", "tag": "CoinTrigger", "layer": "Sled", "position": [0, 0.8],
             "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [4.2, 2.6]}]},
            {"name": "Etuvalo", "tag": "Etuvalo", "position": [2.0, 0.2],
             "components": [{"type": "Light", "intensity": 1.5, "range": 12}, {"type": "Etuvalo"}]},
            {"template": "CarSound", "name": "CarSound"},
            {"template": "Kuski", "name": "Kuski",
             "set": {"kenka#FixedJoint2D": {"connectedBody": ".", "breakForce": BOOT_BREAK},
                     "kyynasvarsi#FixedJoint2D": {"connectedBody": ".", "breakForce": GRIP_BREAK}}},
        ]}
    write(DATA / 'templates' / f'{name}.json', doc)


# The forearm's picture has this file name.
RIDER_FILES = {"kyynasvarsi": "kyynasrvarsi"}


def picture(part):
    return {"type": "SpriteRenderer", "sprite": f"sprites/kuski/{RIDER_OUTFIT}/" + RIDER_FILES.get(part, part),
            "sortingOrder": 3}


def limb(name, top, bottom, width, mass, joints, extra=()):
    """A body part along its local y axis, top joint up, as the rider's pictures are drawn."""
    length = math.hypot(top[0] - bottom[0], top[1] - bottom[1])
    angle = math.degrees(math.atan2(top[1] - bottom[1], top[0] - bottom[0])) - 90
    return {"name": name, "tag": name, "layer": "Rider",
            "position": [r3((top[0] + bottom[0]) / 2), r3((top[1] + bottom[1]) / 2)], "rotation": r3(angle),
            "components": [{"type": "Rigidbody2D", "mass": mass},
                           {"type": "BoxCollider2D", "size": [width, r3(length)], "sharedMaterial": "materials/kuski.json"},
                           picture(name)] + list(joints) + list(extra)}


def rider():
    # A crouched standing rider, in the sled's coordinates: the boot on the running board, the
    # legs and torsos joined end to end as the pictures are drawn (there is no thigh), leaning
    # forward so that arms of the pictures' length reach the handlebar.
    ankle, knee, belt, shoulder = (0.12, 0.0), (0.3, 0.66), (0.2, 1.2), (0.84, 1.65)
    elbow, hand = (0.72, 1.10), HANDLEBAR
    head = (1.06, 1.80)

    def half(a, b):
        return r3(math.hypot(a[0] - b[0], a[1] - b[1]) / 2)

    def hinge(body, anchor, lo, hi):
        # Limits and a motor held at rest keep the pose against the rider's weight while the
        # rider holds on; the motor gives way to harder knocks, and after a release.
        return {"type": "HingeJoint2D", "connectedBody": body, "anchor": anchor,
                "useLimits": True, "limitMin": lo, "limitMax": hi,
                "useMotor": True, "motorSpeed": 0, "maxMotorTorque": RIDER_MUSCLE}

    doc = {"comment": "The rider: a ragdoll held on the sled by the boot (a fixed joint, connected by the sled template) "
                      "and the hand (the forearm's second joint, its grip). JointBreak on the forearm lets go. "
                      "Written by tools/sledgen/sledgen.py.",
           "name": "Kuski", "children": [
               {"name": "kenka", "tag": "kenka", "layer": "Rider", "position": [0.25, -0.1],
                "components": [{"type": "Rigidbody2D", "mass": 5},
                               {"type": "BoxCollider2D", "size": [0.5, 0.25], "sharedMaterial": "materials/kuski.json"},
                               picture("kenka"), {"type": "FixedJoint2D"}, {"type": "IrroitaOte"}]},
               limb("saari", knee, ankle, 0.2, 12, [hinge("kenka", [0, -half(knee, ankle)], -15, 15)]),
               limb("ala_torso", belt, knee, 0.45, RIDER_TORSOS[0],
                    [hinge("saari", [0, -half(belt, knee)], -15, 15)]),
               limb("yla_torso", shoulder, belt, 0.45, RIDER_TORSOS[1],
                    [hinge("ala_torso", [0, -half(shoulder, belt)], -15, 15)]),
               {"name": "kypara", "tag": "kypara", "layer": "Rider", "position": list(head),
                "components": [{"type": "Rigidbody2D", "mass": 5},
                               {"type": "CircleCollider2D", "radius": 0.27, "sharedMaterial": "materials/kuski.json"},
                               picture("kypara"),
                               hinge("yla_torso", [r3(shoulder[0] - head[0]), r3(shoulder[1] - head[1])], -20, 20)]},
               limb("hauis", shoulder, elbow, 0.2, 4,
                    [{"type": "HingeJoint2D", "connectedBody": "yla_torso", "anchor": [0, half(shoulder, elbow)]}]),
               limb("kyynasvarsi", elbow, hand, 0.18, 3,
                    [{"type": "HingeJoint2D", "connectedBody": "hauis", "anchor": [0, half(elbow, hand)]},
                     {"type": "FixedJoint2D", "anchor": [0, -half(elbow, hand)]}],
                    [{"type": "JointBreak"}]),
           ]}
    write(DATA / 'templates' / 'Kuski.json', doc)


# The engine voice's clips, Audio1 ... Audio16 (data/sounds/README.md), with their mix.
ENGINE_CLIPS = [
    ("released", True, 0.6), ("idle", True, 0.5), ("rev_up", False, 0.5), ("rev_down", False, 0.5),
    ("track_clatter", True, 0.4), ("brake", True, 0.5), ("landing", False, 0.6), ("snow_spray", True, 0.4),
    ("start", False, 0.6), ("stop", False, 0.6), ("air", True, 0.6), ("wind_rush", True, 0.4),
    ("throttle", True, 0.8), ("backfire", False, 0.6), ("full_revs", True, 0.7), ("ambient", True, 0.35),
]


def sound():
    doc = {"comment": "The engine voice's sixteen sources; EngineSound on a track roller switches them. "
                      "Written by tools/sledgen/sledgen.py.",
           "name": "CarSound",
           "children": [{"name": f"Audio{a}", "components": [
               {"type": "AudioSource", "clip": f"sounds/engine/{clip}", "loop": loop, "volume": volume,
                "playOnAwake": False}]} for a, (clip, loop, volume) in enumerate(ENGINE_CLIPS, start=1)]}
    write(DATA / 'templates' / 'CarSound.json', doc)


def arc(start, from_deg, to_deg, radius, pieces):
    """Points along a circular arc turning from one slope to another."""
    points, (x, y) = [], start
    piece = radius * math.radians(abs(to_deg - from_deg)) / pieces
    for i in range(1, pieces + 1):
        a = math.radians(from_deg + (to_deg - from_deg) * (i - 0.5) / pieces)
        x, y = x + piece * math.cos(a), y + piece * math.sin(a)
        points.append([round(x, 2), round(y, 2)])
    return points


def course():
    # A sharp foot of the climb breaks the grip at top speed, so every change of slope is
    # an arc of 30 m.
    pts = [[-1500, 0], [-300, 0], [140, 0]]
    pts += arc((140, 0), 0, 20, 30, 8)
    x, y = pts[-1]
    pts.append([round(x + 55 * math.cos(math.radians(20)), 2), round(y + 55 * math.sin(math.radians(20)), 2)])
    pts += arc(tuple(pts[-1]), 20, 0, 30, 8)
    x, y = pts[-1]
    pts.append([round(x + 25, 2), y])
    pts += arc(tuple(pts[-1]), 0, -15, 30, 6)
    x, y = pts[-1]
    x = x + (y - 3) / math.tan(math.radians(15))
    pts.append([round(x, 2), 3.0])
    pts += arc((x, 3.0), -15, 0, 30, 6)
    y = pts[-1][1]
    pts.append([400, y])
    pts.append([round(400 + 12 * math.cos(math.radians(25)), 2), round(y + 12 * math.sin(math.radians(25)), 2)])
    pts.append([round(pts[-1][0] + 0.1, 2), -25])
    pts.append([900, -25])
    doc = {"comment": "The sled test course: flat snow from x -1500 to 140, a 20 degree climb eased in and out by 30 m "
                      "arcs to a plateau near y 22, a 15 degree run down to flat snow at y 2, a 25 degree kicker at "
                      "x 400 and a landing 25 below it. No sled: tests and tools copy the one they ride (Car0, Car1, "
                      "Car2). Written by tools/sledgen/sledgen.py.",
           "objects": [
               {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4, -15],
                "components": [{"type": "Camera", "orthographicSize": 20}]},
               {"name": "Ground", "layer": "Ground",
                "components": [{"type": "EdgeCollider2D", "sharedMaterial": "materials/lumi.json", "points": pts}]}]}
    write(DATA / 'scenes' / 'TestCourse.json', doc)


if __name__ == '__main__':
    for name, wheels, springs, comment in SLEDS:
        car(name, wheels, springs, comment)
    rider()
    sound()
    course()
