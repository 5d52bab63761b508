"""The visible shape of a drawing, for the hit shapes of worn accessories, room objects and body parts.

The drawing's shapes are sampled on a coarse grid over its view box (fills by the nonzero rule, strokes by
their width), the covered cells grown by one cell so that a touch at the very edge still counts, and the
boundary of the covered cells traced into loops and thinned. Loops are image fractions, 0..1 from the
bottom-left, as the sprite sidecar carries them.
"""

import math

CELLS = 48  # grid cells along the longer side of the view box


def _fill_rows(mask, cols, rows, x, y, cell, loops):
    for j in range(rows):
        py = y + (j + 0.5) * cell
        cross = []
        for loop in loops:
            n = len(loop)
            for i in range(n):
                (x0, y0), (x1, y1) = loop[i], loop[(i + 1) % n]
                if (y0 <= py) != (y1 <= py):
                    cross.append((x0 + (py - y0) * (x1 - x0) / (y1 - y0), 1 if y1 > y0 else -1))
        if not cross:
            continue
        cross.sort()
        wind = 0
        for k in range(len(cross) - 1):
            wind += cross[k][1]
            if wind == 0:
                continue
            a, b = cross[k][0], cross[k + 1][0]
            i0 = max(0, math.ceil((a - x) / cell - 0.5))
            i1 = min(cols - 1, math.floor((b - x) / cell - 0.5))
            for i in range(i0, i1 + 1):
                mask[j][i] = True


def _stroke(mask, cols, rows, x, y, cell, pts, closed, half):
    segs = list(zip(pts, pts[1:])) + ([(pts[-1], pts[0])] if closed and len(pts) > 2 else [])
    for (ax, ay), (bx, by) in segs:
        i0 = max(0, int((min(ax, bx) - half - x) / cell) - 1)
        i1 = min(cols - 1, int((max(ax, bx) + half - x) / cell) + 1)
        j0 = max(0, int((min(ay, by) - half - y) / cell) - 1)
        j1 = min(rows - 1, int((max(ay, by) + half - y) / cell) + 1)
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy
        for j in range(j0, j1 + 1):
            py = y + (j + 0.5) * cell
            for i in range(i0, i1 + 1):
                px = x + (i + 0.5) * cell
                t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
                qx, qy = ax + t * dx - px, ay + t * dy - py
                if qx * qx + qy * qy <= half * half:
                    mask[j][i] = True


def _trace(mask, cols, rows):
    """Loops of grid corners around the covered cells (covered on the left, y down)."""
    at = lambda i, j: 0 <= i < cols and 0 <= j < rows and mask[j][i]
    edges = {}
    for j in range(rows):
        for i in range(cols):
            if not mask[j][i]:
                continue
            if not at(i, j - 1):
                edges.setdefault((i + 1, j), []).append((i, j))
            if not at(i, j + 1):
                edges.setdefault((i, j + 1), []).append((i + 1, j + 1))
            if not at(i - 1, j):
                edges.setdefault((i, j), []).append((i, j + 1))
            if not at(i + 1, j):
                edges.setdefault((i + 1, j + 1), []).append((i + 1, j))
    loops = []
    while edges:
        start = min(edges)
        loop, p = [start], start
        while True:
            nxt = edges[p].pop()
            if not edges[p]:
                del edges[p]
            if nxt == start:
                break
            loop.append(nxt)
            p = nxt
            if p not in edges:
                break
        loops.append(loop)
    return loops


def _thin(pts, tol):
    """Douglas-Peucker on a closed loop."""
    def dp(a, b):
        (ax, ay), (bx, by) = pts[a], pts[b % len(pts)]
        best, at = -1.0, None
        for k in range(a + 1, b):
            px, py = pts[k]
            dx, dy = bx - ax, by - ay
            ll = math.hypot(dx, dy)
            d = math.hypot(px - ax, py - ay) if ll == 0 else abs(dx * (ay - py) - dy * (ax - px)) / ll
            if d > best:
                best, at = d, k
        if at is None or best <= tol:
            return [a]
        return dp(a, at) + dp(at, b)
    if len(pts) < 4:
        return pts
    far = max(range(len(pts)), key=lambda k: (pts[k][0] - pts[0][0]) ** 2 + (pts[k][1] - pts[0][1]) ** 2)
    keep = dp(0, far) + dp(far, len(pts))
    return [pts[k] for k in keep]


def _area(pts):
    return abs(sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1] for i in range(len(pts)))) / 2


def outline(canvas, x, y, w, h):
    """Loops of [u, v] for the drawing of canvas inside the view box (x, y, w, h); [] when nothing shows."""
    if not canvas.shapes or w <= 0 or h <= 0:
        return []
    cell = max(w, h) / CELLS
    cols, rows = max(1, math.ceil(w / cell)), max(1, math.ceil(h / cell))
    mask = [[False] * cols for _ in range(rows)]
    for loops, filled, half, closed in canvas.shapes:
        if filled:
            _fill_rows(mask, cols, rows, x, y, cell, [l for l in loops if len(l) > 2])
        if half:
            for l in loops:
                _stroke(mask, cols, rows, x, y, cell, l, closed, half)
    grown = [[any(0 <= j + b < rows and 0 <= i + a < cols and mask[j + b][i + a] for a in (-1, 0, 1) for b in (-1, 0, 1))
              for i in range(cols)] for j in range(rows)]
    out = []
    for loop in _trace(grown, cols, rows):
        pts = _thin(loop, 0.8)
        if len(pts) < 3 or _area(pts) < 2:
            continue
        out.append([[round(min(1.0, gx * cell / w), 4), round(max(0.0, 1 - gy * cell / h), 4)] for gx, gy in pts])
    return out
