#!/usr/bin/python3
"""Draws Penvox's six built-in header pictures (the strip above the editor).

Every picture is drawn here from shapes and gradients, nothing else: rows 1-5
as JPEG and row 6 as PNG, at the sizes of the header table. Rerun it from this
folder after a change; it needs Pillow (Debian: python3-pil).

    cd resources/pictures && /usr/bin/python3 make_headers.py
"""
import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SCALE = 3  # drawn larger, then scaled down, for smooth edges


def canvas(width, height, colour=(0, 0, 0)):
    return Image.new("RGB", (width * SCALE, height * SCALE), colour)


def finish(image, width, height):
    return image.resize((width, height), Image.LANCZOS)


def vertical_gradient(image, top, bottom):
    draw = ImageDraw.Draw(image)
    w, h = image.size
    for y in range(h):
        t = y / max(h - 1, 1)
        colour = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        draw.line([(0, y), (w, y)], fill=colour)


def add(a, b):
    """Light added to light, clipped at white."""
    return ImageChops.add(a, b)


def stars(draw, w, h, count, rng, colour=(255, 255, 255)):
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.choice([1, 1, 1, 2]) * SCALE * 0.5
        k = rng.uniform(0.4, 1.0)
        c = tuple(int(v * k) for v in colour)
        draw.ellipse([x - r, y - r, x + r, y + r], fill=c)


def light_through_the_sky():
    """1 天隙流光: a gap in a night sky letting a fan of light through."""
    w, h = 1024, 58
    img = canvas(w, h)
    vertical_gradient(img, (4, 6, 22), (0, 0, 0))
    W, H = img.size
    rays = Image.new("RGB", img.size, (0, 0, 0))
    d = ImageDraw.Draw(rays)
    source = (W * 0.62, -H * 0.4)
    rng = random.Random(1)
    for i in range(26):
        a = math.radians(60 + i * 2.4 + rng.uniform(-0.8, 0.8))
        spread = math.radians(rng.uniform(0.4, 1.4))
        length = W
        p1 = (source[0] + math.cos(a - spread) * length, source[1] + math.sin(a - spread) * length)
        p2 = (source[0] + math.cos(a + spread) * length, source[1] + math.sin(a + spread) * length)
        k = rng.uniform(0.15, 0.45)
        d.polygon([source, p1, p2], fill=(int(255 * k), int(214 * k), int(140 * k)))
    rays = rays.filter(ImageFilter.GaussianBlur(6 * SCALE))
    img = add(img, rays)
    img = add(img, soft_light(img.size, (W * 0.62, H * 0.05), H * 0.9, (255, 236, 190)))
    d = ImageDraw.Draw(img)
    stars(d, W * 0.45, H, 60, random.Random(2))
    return finish(img, w, h)


def soft_light(size, centre, radius, colour):
    layer = Image.new("RGB", size, (0, 0, 0))
    d = ImageDraw.Draw(layer)
    x, y = centre
    steps = 30
    for i in range(steps, 0, -1):
        r = radius * i / steps
        k = (1 - i / steps) ** 1.8
        d.ellipse([x - r * 2.2, y - r, x + r * 2.2, y + r], fill=tuple(int(v * k) for v in colour))
    return layer.filter(ImageFilter.GaussianBlur(radius / 5))


def blue_storm():
    """2 炫蓝风暴: bands of blue wind and a flash of lightning on black."""
    w, h = 853, 83
    img = canvas(w, h)
    W, H = img.size
    layer = Image.new("RGB", img.size, (0, 0, 0))
    d = ImageDraw.Draw(layer)
    rng = random.Random(3)
    for band in range(14):
        phase = rng.uniform(0, math.tau)
        freq = rng.uniform(1.5, 3.5)
        amp = H * rng.uniform(0.12, 0.3)
        base = H * rng.uniform(0.25, 0.75)
        width = rng.uniform(2, 7) * SCALE
        k = rng.uniform(0.35, 0.9)
        colour = (int(40 * k), int(140 * k), int(255 * k))
        points = [(x, base + amp * math.sin(phase + freq * math.tau * x / W)) for x in range(0, W + 8, 6)]
        d.line(points, fill=colour, width=int(width))
    layer = layer.filter(ImageFilter.GaussianBlur(2.5 * SCALE))
    img = add(img, layer)
    bolt = Image.new("RGB", img.size, (0, 0, 0))
    d = ImageDraw.Draw(bolt)
    x, y = W * 0.7, 0
    points = [(x, y)]
    while y < H:
        x += rng.uniform(-18, 18) * SCALE
        y += rng.uniform(6, 12) * SCALE
        points.append((x, y))
    d.line(points, fill=(200, 230, 255), width=2 * SCALE)
    img = add(img, bolt.filter(ImageFilter.GaussianBlur(3 * SCALE)))
    img = add(img, bolt)
    return finish(img, w, h)


def three_yellow_friends():
    """3 三小黄人: three round yellow figures waving on white."""
    w, h = 885, 71
    img = canvas(w, h, (255, 255, 255))
    W, H = img.size
    d = ImageDraw.Draw(img)
    d.rectangle([0, H * 0.86, W, H], fill=(236, 240, 246))
    for i, (cx, tall) in enumerate([(0.66, 0.7), (0.76, 0.58), (0.86, 0.66)]):
        x = W * cx
        bw = H * 0.36
        top = H * (0.92 - tall)
        bottom = H * 0.9
        d.rounded_rectangle([x - bw / 2, top, x + bw / 2, bottom], radius=bw / 2, fill=(252, 212, 40),
                            outline=(222, 176, 20), width=SCALE)
        eye = bw * 0.16
        ey = top + bw * 0.45
        for ex in (x - bw * 0.18, x + bw * 0.18):
            d.ellipse([ex - eye, ey - eye, ex + eye, ey + eye], fill=(255, 255, 255), outline=(70, 60, 40), width=SCALE)
            d.ellipse([ex - eye * 0.45, ey - eye * 0.45, ex + eye * 0.45, ey + eye * 0.45], fill=(50, 40, 30))
        d.arc([x - bw * 0.2, ey + eye * 0.6, x + bw * 0.2, ey + eye * 2.6], 20, 160, fill=(120, 70, 20), width=SCALE * 2)
        arm = -1 if i == 1 else 1
        d.line([(x + arm * bw / 2, top + bw), (x + arm * bw * 0.95, top + bw * 0.55)], fill=(222, 176, 20),
               width=SCALE * 3)
    rng = random.Random(4)
    for _ in range(18):  # confetti
        x, y = rng.uniform(W * 0.05, W * 0.55), rng.uniform(H * 0.15, H * 0.8)
        r = rng.uniform(1.5, 3) * SCALE
        d.ellipse([x - r, y - r, x + r, y + r], fill=rng.choice([(252, 212, 40), (120, 180, 250), (250, 140, 120)]))
    return finish(img, w, h)


def bright_moon():
    """4 新皎洁月亮: a full moon and stars over a deep blue night."""
    w, h = 831, 69
    img = canvas(w, h)
    vertical_gradient(img, (8, 40, 96), (13, 76, 156))
    W, H = img.size
    d = ImageDraw.Draw(img)
    stars(d, W, H * 0.8, 90, random.Random(5), (230, 240, 255))
    img = add(img, soft_light(img.size, (W * 0.8, H * 0.5), H * 0.7, (120, 150, 200)))
    d = ImageDraw.Draw(img)
    r = H * 0.34
    cx, cy = W * 0.8, H * 0.5
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(250, 248, 232))
    rng = random.Random(6)
    for _ in range(7):  # the moon's seas
        x, y = cx + rng.uniform(-0.5, 0.5) * r, cy + rng.uniform(-0.5, 0.5) * r
        s = rng.uniform(0.1, 0.22) * r
        d.ellipse([x - s, y - s, x + s, y + s], fill=(226, 224, 208))
    clouds = Image.new("RGB", img.size, (0, 0, 0))
    c = ImageDraw.Draw(clouds)
    for _ in range(10):
        x, y = rng.uniform(0, W), H * rng.uniform(0.65, 0.95)
        c.ellipse([x - W * 0.08, y - H * 0.1, x + W * 0.08, y + H * 0.12], fill=(40, 60, 90))
    img = add(img, clouds.filter(ImageFilter.GaussianBlur(5 * SCALE)))
    return finish(img, w, h)


def dreamy_forest():
    """5 新梦幻森林: rows of fir trees at dusk, with fireflies."""
    w, h = 1013, 86
    img = canvas(w, h)
    vertical_gradient(img, (120, 140, 70), (53, 63, 30))
    W, H = img.size
    img = add(img, soft_light(img.size, (W * 0.3, H * 0.35), H * 0.6, (90, 80, 40)))
    d = ImageDraw.Draw(img)
    rng = random.Random(7)
    for row, (shade, base, height) in enumerate([((70, 84, 40), 0.78, 0.55), ((44, 54, 24), 0.9, 0.7),
                                                  ((22, 28, 12), 1.02, 0.85)]):
        x = -rng.uniform(0, 30) * SCALE
        while x < W:
            tall = H * height * rng.uniform(0.6, 1.0)
            half = tall * rng.uniform(0.18, 0.26)
            bottom = H * base
            for tier in range(4):
                t = tier / 4
                top = bottom - tall * (1 - t * 0.55)
                y0 = bottom - tall * t * 0.6
                d.polygon([(x, top), (x - half * (1 - t * 0.3), y0), (x + half * (1 - t * 0.3), y0)], fill=shade)
            d.rectangle([x - half * 0.08, bottom - tall * 0.1, x + half * 0.08, bottom], fill=shade)
            x += half * rng.uniform(1.2, 2.0)
    flies = Image.new("RGB", img.size, (0, 0, 0))
    f = ImageDraw.Draw(flies)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(H * 0.2, H * 0.9)
        r = rng.uniform(1, 2.2) * SCALE
        f.ellipse([x - r, y - r, x + r, y + r], fill=(230, 240, 120))
    img = add(img, flies.filter(ImageFilter.GaussianBlur(2 * SCALE)))
    img = add(img, flies)
    return finish(img, w, h)


def blue_and_white_band():
    """6 win10经典蓝白: one column of a blue band over white, tiled across the strip."""
    w, h = 31, 64
    img = Image.new("RGB", (w, h), (255, 255, 255))
    d = ImageDraw.Draw(img)
    for y in range(40):
        t = y / 39
        d.line([(0, y), (w, y)], fill=(int(0 + 20 * t), int(103 + 25 * t), int(192 + 23 * t)))
    d.line([(0, 40), (w, 40)], fill=(120, 180, 235))
    for y in range(41, h):
        k = (y - 41) / (h - 42)
        v = int(246 + 9 * k)
        d.line([(0, y), (w, y)], fill=(v, v, 255))
    return img


def main():
    pictures = [
        ("header1.jpg", light_through_the_sky),
        ("header2.jpg", blue_storm),
        ("header3.jpg", three_yellow_friends),
        ("header4.jpg", bright_moon),
        ("header5.jpg", dreamy_forest),
        ("header6.png", blue_and_white_band),
    ]
    for name, draw in pictures:
        image = draw()
        if name.endswith(".jpg"):
            image.save(name, "JPEG", quality=88, optimize=True)
        else:
            image.save(name, "PNG", optimize=True)
        print(name, image.size)


if __name__ == "__main__":
    main()
