#!/usr/bin/env python3
"""Street lamps along the night bridge (assets/templates/layouts/street_night.json): a post
between each pair of pylons, an arm over the road, a glowing lamp and a pool of warm light on
the road beneath, so the finale is lit by its lamps under the moon. Decoration only: no
colliders. Writes the layout's "Lamps" object again each run:

    python3 tools/scenes/night_lamps.py
"""

import json
import pathlib

LAYOUT = (pathlib.Path(__file__).resolve().parents[2] / "assets" / "templates" / "layouts"
          / "street_night.json")
# Between the pylons (every 8 from -32 to 32), in front of the back wall.
XS = [-36, -28, -20, -12, -4, 4, 12, 20, 28, 36]
Z = -2.95
POST = [0.12, 0.12, 0.14]
WARM = [1.0, 0.72, 0.32]


def mesh(kind, size, color, lit=True, emission=None):
    material = {"color": color}
    if emission is not None:
        material["floats"] = [{"name": "emission", "value": emission}]
    fields = {"mesh": kind, "size": size, "material": material}
    if not lit:
        fields["lit"] = False
    return {"type": "MeshRenderer", "fields": fields}


def lamp(i, x):
    return {"name": f"Lamp {i}", "position": [x, 0, Z], "children": [
        {"name": "Post", "position": [0, 2.1, 0], "components": [
            mesh("Cylinder", [0.12, 2.1, 0.12], POST)]},
        {"name": "Arm", "position": [0, 4.15, 0.35], "components": [
            mesh("Box", [0.08, 0.08, 0.8], POST)]},
        {"name": "Head", "position": [0, 4.05, 0.72], "components": [
            mesh("Box", [0.34, 0.1, 0.22], POST)]},
        {"name": "Glow", "position": [0, 3.97, 0.72], "components": [
            mesh("Sphere", [0.34, 0.14, 0.24], [1.0, 0.9, 0.65, 1], lit=False, emission=1.0)]},
        # The light it throws on the road: a soft warm disc, seen through.
        {"name": "Pool", "position": [0, 0.02, 1.4], "components": [
            mesh("Cylinder", [3.4, 0.005, 2.6], WARM + [0.14], lit=False)]},
        {"name": "Halo", "position": [0, 0.025, 1.4], "components": [
            mesh("Cylinder", [1.8, 0.005, 1.4], WARM + [0.18], lit=False)]}]}


def main():
    doc = json.loads(LAYOUT.read_text(encoding="utf-8"))
    root = doc["root"]
    root["children"] = [c for c in root["children"] if c.get("name") != "Lamps"]
    at = next(i for i, c in enumerate(root["children"]) if c.get("name") == "Cable") + 1
    root["children"].insert(at, {"name": "Lamps", "children": [lamp(i, x)
                                                               for i, x in enumerate(XS)]})
    LAYOUT.write_text(json.dumps(doc, indent=1) + "\n", encoding="utf-8")
    print(f"wrote {LAYOUT}")


if __name__ == "__main__":
    main()
