#!/usr/bin/env python3
"""Writes the hostile seeds of the fuzz corpus: deep, wide and self-multiplying scenes and
prefabs, which the real content never is. Kept as code rather than files so the repository
stays small.  Usage: fuzz/seeds.py CORPUS_DIR  (writes CORPUS_DIR/scene/* and CORPUS_DIR/clip/*)"""
import os
import sys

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


def main():
    root = sys.argv[1]
    for target, seeds in (("scene", scene_seeds()), ("clip", clip_seeds())):
        os.makedirs(os.path.join(root, target), exist_ok=True)
        for name, text in seeds.items():
            with open(os.path.join(root, target, "hostile-" + name + ".json"), "w") as f:
                f.write(text)


if __name__ == "__main__":
    main()
