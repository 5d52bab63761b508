"""Japanese text as outlines: reads glyphs from a TrueType font so pictures carry text without a text renderer."""

import struct

FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"


class Font:
    def __init__(self, path=FONT):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        n = struct.unpack(">H", d[4:6])[0]
        self.tables = {}
        for i in range(n):
            tag, _sum, off, ln = struct.unpack(">4sIII", d[12 + 16 * i:28 + 16 * i])
            self.tables[tag.decode()] = (off, ln)
        head = self.tables["head"][0]
        self.upem = struct.unpack(">H", d[head + 18:head + 20])[0]
        self.long_loca = struct.unpack(">h", d[head + 50:head + 52])[0] == 1
        hhea = self.tables["hhea"][0]
        self.n_hmetrics = struct.unpack(">H", d[hhea + 34:hhea + 36])[0]
        self.ascent = struct.unpack(">h", d[hhea + 4:hhea + 6])[0]
        self.cmap = self._cmap()

    def _cmap(self):
        d = self.data
        base = self.tables["cmap"][0]
        n = struct.unpack(">H", d[base + 2:base + 4])[0]
        best = None
        for i in range(n):
            pid, eid, off = struct.unpack(">HHI", d[base + 4 + 8 * i:base + 12 + 8 * i])
            fmt = struct.unpack(">H", d[base + off:base + off + 2])[0]
            if pid == 3 and eid in (1, 10) and fmt in (4, 12):
                if best is None or fmt == 12:
                    best = (base + off, fmt)
        out = {}
        off, fmt = best
        if fmt == 4:
            segx2 = struct.unpack(">H", d[off + 6:off + 8])[0]
            ends = off + 14
            starts = ends + segx2 + 2
            deltas = starts + segx2
            ranges = deltas + segx2
            for s in range(segx2 // 2):
                end, = struct.unpack(">H", d[ends + 2 * s:ends + 2 * s + 2])
                start, = struct.unpack(">H", d[starts + 2 * s:starts + 2 * s + 2])
                delta, = struct.unpack(">h", d[deltas + 2 * s:deltas + 2 * s + 2])
                ro, = struct.unpack(">H", d[ranges + 2 * s:ranges + 2 * s + 2])
                for c in range(start, end + 1):
                    if ro == 0:
                        g = (c + delta) & 0xFFFF
                    else:
                        a = ranges + 2 * s + ro + 2 * (c - start)
                        g, = struct.unpack(">H", d[a:a + 2])
                        if g:
                            g = (g + delta) & 0xFFFF
                    out[c] = g
        else:
            n, = struct.unpack(">I", d[off + 12:off + 16])
            for i in range(n):
                a, b, g = struct.unpack(">III", d[off + 16 + 12 * i:off + 28 + 12 * i])
                for c in range(a, b + 1):
                    out[c] = g + c - a
        return out

    def advance(self, gid):
        d = self.data
        h = self.tables["hmtx"][0]
        i = min(gid, self.n_hmetrics - 1)
        return struct.unpack(">H", d[h + 4 * i:h + 4 * i + 2])[0]

    def _glyph_range(self, gid):
        d = self.data
        loca = self.tables["loca"][0]
        if self.long_loca:
            a, b = struct.unpack(">II", d[loca + 4 * gid:loca + 4 * gid + 8])
        else:
            a, b = (2 * v for v in struct.unpack(">HH", d[loca + 2 * gid:loca + 2 * gid + 4]))
        return self.tables["glyf"][0] + a, b - a

    def contours(self, gid):
        """Contours as lists of (x, y, on_curve) in font units."""
        d = self.data
        off, ln = self._glyph_range(gid)
        if ln == 0:
            return []
        nc, = struct.unpack(">h", d[off:off + 2])
        if nc < 0:
            return self._composite(off + 10)
        p = off + 10
        ends = struct.unpack(f">{nc}H", d[p:p + 2 * nc])
        p += 2 * nc
        ilen, = struct.unpack(">H", d[p:p + 2])
        p += 2 + ilen
        npts = ends[-1] + 1
        flags = []
        while len(flags) < npts:
            f = d[p]
            p += 1
            flags.append(f)
            if f & 8:
                r = d[p]
                p += 1
                flags.extend([f] * r)
        xs, ys = [], []
        for coords, short, same in ((xs, 2, 16), (ys, 4, 32)):
            v = 0
            for f in flags[:npts]:
                if f & short:
                    dv = d[p]
                    p += 1
                    v += dv if f & same else -dv
                elif not f & same:
                    dv, = struct.unpack(">h", d[p:p + 2])
                    p += 2
                    v += dv
                coords.append(v)
        out, start = [], 0
        for e in ends:
            out.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(start, e + 1)])
            start = e + 1
        return out

    def _composite(self, p):
        d = self.data
        out = []
        while True:
            flags, gid = struct.unpack(">HH", d[p:p + 4])
            p += 4
            if flags & 1:
                dx, dy = struct.unpack(">hh", d[p:p + 4])
                p += 4
            else:
                dx, dy = struct.unpack(">bb", d[p:p + 2])
                p += 2
            sx = sy = 1.0
            if flags & 8:
                sx = sy = struct.unpack(">h", d[p:p + 2])[0] / 16384
                p += 2
            elif flags & 0x40:
                sx, sy = (v / 16384 for v in struct.unpack(">hh", d[p:p + 4]))
                p += 4
            elif flags & 0x80:
                a, _b, _c, dd = (v / 16384 for v in struct.unpack(">hhhh", d[p:p + 8]))
                sx, sy = a, dd
                p += 8
            for c in self.contours(gid):
                out.append([(x * sx + dx, y * sy + dy, on) for x, y, on in c])
            if not flags & 0x20:
                return out


def _contour_d(c, tx):
    pts = c[:]
    if not pts:
        return ""
    # start on an on-curve point
    k = next((i for i, p in enumerate(pts) if p[2]), None)
    if k is None:
        a, b = pts[0], pts[1]
        pts.insert(0, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True))
        k = 0
    pts = pts[k:] + pts[:k]
    f = lambda p: "%s,%s" % tx(p[0], p[1])
    out = ["M" + f(pts[0])]
    i, n = 1, len(pts)
    ctrl = None
    for j in range(1, n + 1):
        p = pts[j % n]
        if p[2]:
            out.append(("Q" + f(ctrl) + " " if ctrl else "L") + f(p))
            ctrl = None
        else:
            if ctrl:
                mid = ((ctrl[0] + p[0]) / 2, (ctrl[1] + p[1]) / 2, True)
                out.append("Q" + f(ctrl) + " " + f(mid))
            ctrl = p
    return "".join(out) + "Z"


def text_path(font, text, x, y, size, spacing=0.0):
    """Path data for one line of text with its baseline at (x, y), `size` pixels per em; returns (d, width)."""
    s = size / font.upem
    parts = []
    pen = x
    for ch in text:
        gid = font.cmap.get(ord(ch), 0)
        ox = pen

        def tx(px, py, ox=ox):
            return (("%.1f" % (ox + px * s)).rstrip("0").rstrip("."), ("%.1f" % (y - py * s)).rstrip("0").rstrip("."))

        for c in font.contours(gid):
            parts.append(_contour_d(c, tx))
        pen += font.advance(gid) * s + spacing
    return "".join(parts), pen - x
