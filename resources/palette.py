"""Reduces the colours of an image to a small palette (median cut)."""


def median_cut(colours, count):
    """At most `count` colours that stand for the (r, g, b) tuples in `colours`
    (repeats weigh more). Deterministic: ties are broken by the colour itself."""
    if not colours:
        return []
    boxes = [sorted(colours)]
    while len(boxes) < count:
        # Split the box whose widest channel spans the most, at its median.
        def spread(box):
            return max(max(c[k] for c in box) - min(c[k] for c in box) for k in range(3))
        candidates = [b for b in boxes if len(set(b)) > 1]
        if not candidates:
            break
        box = max(candidates, key=lambda b: (spread(b), len(b)))
        channel = max(range(3), key=lambda k: max(c[k] for c in box) - min(c[k] for c in box))
        box.sort(key=lambda c: (c[channel], c))
        half = len(box) // 2
        # Never cut between two equal colours: a colour stays in one box.
        while 0 < half < len(box) and box[half] == box[half - 1]:
            half += 1
        if half >= len(box):
            half = len(box) // 2
            while half > 0 and box[half] == box[half - 1]:
                half -= 1
        boxes.remove(box)
        boxes += [box[:half], box[half:]]
    return [tuple(round(sum(c[k] for c in b) / len(b)) for k in range(3)) for b in boxes]


def nearest(palette, colour):
    """Index of the palette entry closest to `colour` (squared RGB distance)."""
    return min(range(len(palette)),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], colour)))
