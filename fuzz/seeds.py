#!/usr/bin/env python3
"""Writes the hostile seeds of the fuzz corpus: deep, wide and self-multiplying scenes and
prefabs, which the real content never is. Kept as code rather than files so the repository
stays small.  Usage: fuzz/seeds.py CORPUS_DIR  (writes CORPUS_DIR/scene/*, CORPUS_DIR/clip/* and CORPUS_DIR/png/*)"""
import os
import struct
import sys
import zlib

SEP = "\x01"  # the scene target's cut between the scene and its prefab "P"
NESTING = 256  # rt::SceneLimits::nesting
OBJECT_DEPTH = 100  # rt::SceneLimits::objectDepth
OBJECTS = 20000  # rt::SceneLimits::objects


def deep_arrays(levels):
    return '{"objects": [{"name": "A", "comment": ' + "[" * (levels - 3) + "]" * (levels - 3) + "}]}"


def deep_objects(levels):
    return '{"objects": [{"name": "A", "comment": ' + '{"a": ' * (levels - 3) + "1" + "}" * (levels - 3) + "}]}"


def deep_children(levels):
    return ('{"objects": [' + '{"name": "N", "children": [' * (levels - 1) + '{"name": "N"}' + "]}" * (levels - 1)
            + "]}")


def wide(n):
    return '{"objects": [' + ", ".join(['{"name": "W"}'] * n) + "]}"


def with_prefab(scene, prefab):
    return scene + SEP + prefab


def scene_seeds():
    use_p = '{"objects": [{"name": "Root", "children": [{"prefab": "P", "args": {"t": "ab"}}]}]}'
    return {
        "deep-arrays-limit": deep_arrays(NESTING),
        "deep-arrays-past-limit": deep_arrays(NESTING + 1),
        "deep-arrays-100000": deep_arrays(100000),
        "deep-objects-100000": deep_objects(100000),
        "deep-children-limit": deep_children(OBJECT_DEPTH),
        "deep-children-past-limit": deep_children(OBJECT_DEPTH + 1),
        "wide-past-limit": wide(OBJECTS + 1),
        # A prefab holding twelve of itself, and one whose argument doubles at every level.
        "prefab-bomb": with_prefab('{"objects": [{"prefab": "P"}]}',
                                   '{"object": {"name": "P", "children": [' + ", ".join(['{"prefab": "P"}'] * 12)
                                   + "]}}"),
        "prefab-growing-argument": with_prefab(
            use_p, '{"params": {"t": "x"}, "object": {"name": "${t}", "children": [{"prefab": "P", "args": '
            '{"t": "${t}${t}"}}, {"prefab": "P", "args": {"t": "${t}${t}"}}]}}'),
        "prefab-deep-argument": with_prefab(
            use_p, '{"params": {"t": 1}, "object": {"name": "D", "children": [{"prefab": "P", "args": '
            '{"t": [[[[["$t"]]]]]}}]}}'),
        "prefab-absolute": '{"objects": [{"prefab": "/etc/passwd"}]}',
        "prefab-escaping": '{"objects": [{"name": "A", "children": [{"prefab": "../../scenes/MainMenu"}]}]}',
        "prefab-deep": with_prefab('{"objects": [{"prefab": "P"}]}',
                                   '{"object": {"name": "P", "comment": ' + "[" * 100000 + "]" * 100000 + "}}"),
    }


def clip_seeds():
    return {
        "deep-arrays-100000": "[" * 100000 + "]" * 100000,
        "deep-objects-100000": '{"a": ' * 100000 + "1" + "}" * 100000,
    }


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(w, h, depth=8, colour=6, interlace=0, rows=None, extra=b""):
    """A PNG of that header; its image data the given rows (filter byte first) or one zero byte."""
    raw = rows if rows is not None else b"\0"
    head = png_chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, colour, 0, 0, interlace))
    palette = png_chunk(b"PLTE", b"\0\0\0\xff\xff\xff") if colour == 3 else b""
    return (b"\x89PNG\r\n\x1a\n" + head + palette + extra + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))


def png_seeds():
    small = b"".join(bytes([f]) + bytes(range(4 * 4)) for f in range(5))  # each row filter once
    return {
        # Headers declaring far more than the data holds: the decompression bombs.
        "bomb-16384-rgba": png(16384, 16384),
        "bomb-65536-rgba": png(65536, 65536),
        "bomb-16384-palette": png(16384, 16384, 8, 3),
        "bomb-16384-grey16-interlaced": png(16384, 16384, 16, 0, 1),
        "bomb-4000-rgba-short-data": png(4000, 4000, rows=bytes(4096)),
        "bomb-strip": png(16384, 4096, 8, 2),
        # Small whole pictures of each kind, to mutate from.
        "rgba-4x5-every-filter": png(4, 5, rows=small),
        "rgb-4x5": png(4, 5, 8, 2, rows=b"".join(b"\0" + bytes(12) for _ in range(5))),
        "palette-4x5": png(4, 5, 8, 3, rows=b"".join(b"\0\0\1\0\1" for _ in range(5))),
        "grey-1bit-8x2": png(8, 2, 1, 0, rows=b"\0\xaa\0\x55"),
        "rgba-trns": png(2, 1, 8, 2, rows=b"\0" + bytes(6), extra=png_chunk(b"tRNS", b"\0\0\0\0\0\0")),
    }


def main():
    root = sys.argv[1]
    for target, seeds in (("scene", scene_seeds()), ("clip", clip_seeds())):
        os.makedirs(os.path.join(root, target), exist_ok=True)
        for name, text in seeds.items():
            with open(os.path.join(root, target, "hostile-" + name + ".json"), "w") as f:
                f.write(text)
    os.makedirs(os.path.join(root, "png"), exist_ok=True)
    for name, data in png_seeds().items():
        with open(os.path.join(root, "png", name + ".png"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
