"""The fairy rig "kyara": cuts each figure into part sprites and writes the animator controller.

Parts are direct children of "kyara" in PARTS order. Every part sprite is centred on its joint (its pivot is
the image centre), so the clips only place joints and rotations turn parts about them.
"""

import math

import outline
from svg import Canvas

PPU = 128 * 128  # parts hang under the rig's scale of 128: 128 px make one world unit
PX_PER_UNIT = 128
GROUND = -4.5  # world y where the fairies' feet rest

# Child order of "kyara" (back to front in a typical look); the sorting orders come from the clips.
PARTS = ["wing_r", "wing_l", "tail", "ear_r", "ear_l", "foot_r", "foot_l", "body", "arm_r", "arm_l", "head"]

EGG_BOOLS = [
    ("うみあわたまご", "tamagokurione", "umi"),
    ("とげとげたまご", "tamagonido", "toge"),
    ("ぴよぴよたまご", "tamagopi", "piyo"),
    ("ぽわわんたまご", "tamagopowan", "powa"),
    ("ぱかぱかたまご", "tamagoponi", "paka"),
    ("がおがおたまご", "tamagodoran", "gao"),
]


def cut(out, fig, folder, oy):
    """Writes one sprite per part under `folder`; returns {part: (sprite, order, local x, local y, dx, dy)}.

    oy is the figure y (pixels, y down) that sits at the rig's origin. Each sprite is cropped to its drawing;
    its pivot (a sidecar when it is not the centre) is the part's joint, so clips place and turn joints.
    dx, dy: the image centre relative to the joint, in figure pixels (for previews)."""
    placed = {}
    for name in PARTS:
        if name not in fig.parts:
            continue
        cv, (px, py), order = fig.parts[name]
        b = cv.box
        if b.empty():
            continue
        x0, y0 = math.floor(min(b.x0, px) - 1), math.floor(min(b.y0, py) - 1)
        x1, y1 = math.ceil(max(b.x1, px) + 1), math.ceil(max(b.y1, py) + 1)
        w, h = x1 - x0, y1 - y0
        sprite = f"{folder}/{name}"
        out.text(sprite + ".svg", cv.svg(x0, y0, w, h))
        pivot = [round((px - x0) / w, 4), round((y1 - py) / h, 4)]
        centred = abs(pivot[0] - 0.5) <= 0.01 and abs(pivot[1] - 0.5) <= 0.01
        shape = outline.outline(cv, x0, y0, w, h)
        if centred and not shape:
            out.remove(sprite + ".sprite.json")
        else:
            out.sidecar(sprite, pivot=None if centred else pivot, outline=shape)
        placed[name] = (sprite, order, px / PPU, -(py - oy) / PPU, (x0 + x1) / 2 - px, (y0 + y1) / 2 - py)
    out.json(f"{folder}/_folder.sprite.json", {"ppu": PPU})
    return placed


def composite(fig, pad=6):
    """One SVG of the whole figure (title fairies and previews): parts in sorting order."""
    cv = Canvas()
    items = sorted(fig.parts.values(), key=lambda p: p[2])
    for c, _pivot, _order in items:
        cv.els.extend(c.els)
        cv.defs.extend(c.defs)
        cv.box.merge(c.box)
    b = cv.box
    return cv, (b.x0 - pad, b.y0 - pad, b.x1 - b.x0 + 2 * pad, b.y1 - b.y0 + 2 * pad)


def origin_for(species_y):
    """Figure y at the rig origin so that the feet (figure y 0) rest on the ground."""
    return (GROUND - species_y) * PX_PER_UNIT


def look_clip(placed, extra_tracks=()):
    tracks = []
    for name in PARTS:
        if name in placed:
            sprite, order, x, y = placed[name][:4]
        else:
            sprite, order, x, y = "", PARTS.index(name) - 48, 0.0, 0.0
        tracks.append({"path": name, "property": "sprite", "keys": [[0, sprite]]})
        tracks.append({"path": name, "property": "sortingOrder", "keys": [[0, order]]})
        tracks.append({"path": name, "property": "localPosition.x", "keys": [[0, round(x, 7)]]})
        tracks.append({"path": name, "property": "localPosition.y", "keys": [[0, round(y, 7)]]})
    tracks.extend(extra_tracks)
    return {"length": 1.0, "loop": True, "tracks": tracks}


def keys(*pairs):
    return [[t, v] for t, v in pairs]


def rot(path, *pairs):
    return {"path": path, "property": "localEulerAngles.z", "keys": keys(*pairs)}


def scale(path, axis, *pairs):
    return {"path": path, "property": f"localScale.{axis}", "keys": keys(*pairs)}


# Parts the motion layer turns. Not the body: its angle belongs to the look layer (the egg's wobble).
MOVING = ["", "head", "wing_l", "wing_r", "arm_l", "arm_r", "foot_l", "foot_r", "tail", "ear_l", "ear_r"]


def neutral_tracks():
    out = [rot(p, (0, 0)) for p in MOVING]
    out += [scale("body", "x", (0, 1)), scale("body", "y", (0, 1)), scale("head", "x", (0, 1)), scale("head", "y", (0, 1))]
    return out


def with_neutral(tracks):
    """Every motion clip writes every motion property, so no pose lingers from the clip before."""
    have = {(t["path"], t["property"]) for t in tracks}
    return tracks + [t for t in neutral_tracks() if (t["path"], t["property"]) not in have]


def motion_clips():
    idle = with_neutral([
        rot("", (0, 0), (0.6, 1.5), (1.2, 0), (1.8, -1.5), (2.4, 0)),
        scale("body", "y", (0, 1), (0.6, 0.965), (1.2, 1), (1.8, 0.965), (2.4, 1)),
        scale("body", "x", (0, 1), (0.6, 1.02), (1.2, 1), (1.8, 1.02), (2.4, 1)),
        rot("head", (0, 0), (0.6, -2), (1.2, 0), (1.8, 2), (2.4, 0)),
        rot("wing_l", (0, 0), (0.3, 12), (0.6, 0), (0.9, 12), (1.2, 0), (1.5, 12), (1.8, 0), (2.1, 12), (2.4, 0)),
        rot("wing_r", (0, 0), (0.3, -12), (0.6, 0), (0.9, -12), (1.2, 0), (1.5, -12), (1.8, 0), (2.1, -12), (2.4, 0)),
        rot("tail", (0, 0), (0.6, 7), (1.2, 0), (1.8, 7), (2.4, 0)),
        rot("ear_l", (0, 0), (1.0, 5), (1.2, 0)),
        rot("ear_r", (0, 0), (1.0, -5), (1.2, 0)),
        rot("arm_l", (0, 0), (0.6, -5), (1.2, 0), (1.8, -5), (2.4, 0)),
        rot("arm_r", (0, 0), (0.6, 5), (1.2, 0), (1.8, 5), (2.4, 0)),
    ])
    walk = with_neutral([
        rot("", (0, -4), (0.3, 4), (0.6, -4)),
        scale("body", "y", (0, 1), (0.15, 0.95), (0.3, 1), (0.45, 0.95), (0.6, 1)),
        rot("head", (0, 2), (0.3, -2), (0.6, 2)),
        rot("foot_l", (0, -16), (0.3, 16), (0.6, -16)),
        rot("foot_r", (0, 16), (0.3, -16), (0.6, 16)),
        rot("arm_l", (0, 18), (0.3, -18), (0.6, 18)),
        rot("arm_r", (0, 18), (0.3, -18), (0.6, 18)),
        rot("wing_l", (0, 0), (0.15, 18), (0.3, 0), (0.45, 18), (0.6, 0)),
        rot("wing_r", (0, 0), (0.15, -18), (0.3, 0), (0.45, -18), (0.6, 0)),
        rot("tail", (0, -8), (0.3, 8), (0.6, -8)),
    ])
    turn = with_neutral([
        scale("body", "x", (0, 1), (0.12, 0.72), (0.25, 1)),
        scale("head", "x", (0, 1), (0.12, 0.72), (0.25, 1)),
        scale("body", "y", (0, 1), (0.12, 1.05), (0.25, 1)),
    ])
    eat = with_neutral([
        rot("head", (0, 0), (0.12, -9), (0.25, 0), (0.37, -9), (0.5, 0)),
        scale("head", "y", (0, 1), (0.12, 0.94), (0.25, 1), (0.37, 0.94), (0.5, 1)),
        scale("body", "y", (0, 1), (0.25, 0.97), (0.5, 1)),
        rot("arm_l", (0, -30), (0.25, -40), (0.5, -30)),
        rot("arm_r", (0, 30), (0.25, 40), (0.5, 30)),
        rot("tail", (0, 0), (0.12, 12), (0.25, 0), (0.37, 12), (0.5, 0)),
    ])
    return {
        "motion_idle": {"length": 2.4, "loop": True, "tracks": idle},
        "motion_walk": {"length": 0.6, "loop": True, "tracks": walk},
        "motion_turn": {"length": 0.25, "loop": False, "tracks": turn},
        "motion_eat": {"length": 0.5, "loop": True, "tracks": eat},
        "motion_still": {"length": 1.0, "loop": True, "tracks": neutral_tracks()},
        "motion_egg": {"length": 1.0, "loop": True, "tracks": neutral_tracks()},
    }


def motion_layer():
    B = lambda p, v: {"param": p, "is": v}
    states = [
        {"name": "idle", "clip": "motion_idle", "speed": 1.0},
        {"name": "walk", "clip": "motion_walk", "speed": 1.0},
        {"name": "idle_r", "clip": "motion_idle", "speed": 1.0},
        {"name": "walk_r", "clip": "motion_walk", "speed": 1.0},
        {"name": "turn_r", "clip": "motion_turn", "speed": 1.0},
        {"name": "turn_l", "clip": "motion_turn", "speed": 1.0},
        {"name": "eat", "clip": "motion_eat", "speed": 1.0},
        {"name": "still", "clip": "motion_still", "speed": 1.0},
        {"name": "egg", "clip": "motion_egg", "speed": 1.0},
    ]
    tr = [
        {"from": "any", "to": "still", "conditions": [B("non_animation", True)]},
        {"from": "still", "to": "idle", "conditions": [B("non_animation", False), B("turn", False)]},
        {"from": "still", "to": "idle_r", "conditions": [B("non_animation", False), B("turn", True)]},
        # a waiting egg keeps still and paces its hatch in loops of its wobble's length
        {"from": "any", "to": "egg", "conditions": [B("tamago", True)]},
        {"from": "egg", "to": "idle", "conditions": [B("tamago", False)]},
        {"from": "any", "to": "eat", "conditions": [{"param": "gohan"}]},
        {"from": "eat", "to": "idle", "exitTime": 4.0, "conditions": [B("turn", False)]},
        {"from": "eat", "to": "idle_r", "exitTime": 4.0, "conditions": [B("turn", True)]},
        {"from": "idle", "to": "turn_r", "conditions": [B("turn", True)]},
        {"from": "walk", "to": "turn_r", "conditions": [B("turn", True)]},
        {"from": "idle_r", "to": "turn_l", "conditions": [B("turn", False)]},
        {"from": "walk_r", "to": "turn_l", "conditions": [B("turn", False)]},
        {"from": "turn_r", "to": "walk_r", "exitTime": 1.0, "conditions": [B("move", True)]},
        {"from": "turn_r", "to": "idle_r", "exitTime": 1.0},
        {"from": "turn_l", "to": "walk", "exitTime": 1.0, "conditions": [B("move", True)]},
        {"from": "turn_l", "to": "idle", "exitTime": 1.0},
        {"from": "idle", "to": "walk", "conditions": [B("move", True)]},
        {"from": "walk", "to": "idle", "conditions": [B("move", False)]},
        {"from": "idle_r", "to": "walk_r", "conditions": [B("move", True)]},
        {"from": "walk_r", "to": "idle_r", "conditions": [B("move", False)]},
    ]
    return {"name": "motion", "default": "idle", "states": states, "transitions": tr}


def controller(egg_looks, species_looks):
    """egg_looks: [(bool, state, clip)], species_looks: [(trigger, clip)] in species order."""
    params = [{"name": b, "type": "bool"} for b, _s, _c in egg_looks]
    params.append({"name": "tamago", "type": "bool"})
    params += [{"name": trig, "type": "trigger"} for trig, _c in species_looks]
    params += [{"name": "move", "type": "bool"}, {"name": "turn", "type": "bool"}, {"name": "gohan", "type": "trigger"},
               {"name": "non_animation", "type": "bool"}]
    clips = {"look_none": {"length": 1.0, "loop": True, "tracks": []}}
    states = [{"name": "none", "clip": "look_none", "speed": 1.0}]
    tr = []
    for b, state, clip in egg_looks:
        states.append({"name": state, "clip": state, "speed": 1.0})
        clips[state] = clip
        tr.append({"from": "any", "to": state, "conditions": [{"param": b, "is": True}]})
    for trig, clip in species_looks:
        states.append({"name": trig, "clip": trig, "speed": 1.0})
        clips[trig] = clip
        tr.append({"from": "any", "to": trig, "conditions": [{"param": trig}]})
    look = {"name": "look", "default": "none", "states": states, "transitions": tr}
    clips.update(motion_clips())
    # The motion layer comes first: the home scene paces standing, walking and hatching by the time of layer 0.
    return {"parameters": params, "layers": [motion_layer(), look], "clips": clips}


def write_controller(out, ctl):
    """One line per track, state and transition: small diffs when one species changes."""
    import json

    def j(o):
        return json.dumps(o, ensure_ascii=False, separators=(",", ":"))

    lines = ["{", ' "parameters": [']
    lines.append(",\n".join("  " + j(p) for p in ctl["parameters"]))
    lines.append(" ],")
    lines.append(' "layers": [')
    layer_texts = []
    for layer in ctl["layers"]:
        t = ["  {", f'   "name": {j(layer["name"])}, "default": {j(layer["default"])},', '   "states": [']
        t.append(",\n".join("    " + j(s) for s in layer["states"]))
        t.append("   ],")
        t.append('   "transitions": [')
        t.append(",\n".join("    " + j(s) for s in layer["transitions"]))
        t.append("   ]")
        t.append("  }")
        layer_texts.append("\n".join(t))
    lines.append(",\n".join(layer_texts))
    lines.append(" ],")
    lines.append(' "clips": {')
    clip_texts = []
    for name, clip in ctl["clips"].items():
        t = [f'  {j(name)}: {{"length": {j(clip["length"])}, "loop": {j(clip["loop"])}, "tracks": [']
        t.append(",\n".join("   " + j(tk) for tk in clip["tracks"]))
        t.append("  ]}")
        clip_texts.append("\n".join(t))
    lines.append(",\n".join(clip_texts))
    lines.append(" }")
    lines.append("}")
    text = "\n".join(lines) + "\n"
    json.loads(text)  # stays valid JSON
    out.text("anim/kyara.json", text)
