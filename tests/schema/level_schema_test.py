#!/usr/bin/env python3
"""The level schema for editors (docs/level.schema.json) against the game's own checker: every
shipped level validates, and on a table of variants of one small level the schema and
`conquista --check-levels FILE` agree. Where the checker refuses what no schema can state
(rules between fields), the case is a known difference: the schema must accept it and the
checker refuse it, so that either side changing shows here.

    level_schema_test.py --binary build/conquista [unittest arguments]
"""
import argparse
import copy
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

try:
    import jsonschema
except ImportError:
    sys.exit("level_schema_test.py needs python3-jsonschema (scripts/setup installs it)")

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCHEMA = json.loads((ROOT / "docs" / "level.schema.json").read_text(encoding="utf-8"))
BINARY = None  # set from --binary

# Every field given, so that a case can drop any of them.
FIXTURE = {
    "name": "Prueba",
    "camera": {"center": [0, 0], "size": 6, "zoomOutMin": 3, "zoomOutMax": 9},
    "teams": [
        {"name": "Jugador1", "human": True, "color": "#8C9EFF", "firstBase": "Vigo"},
        {"name": "IA1", "human": False, "color": "#ED7F58", "firstBase": "Córdoba",
         "TimeThink": 2.7},
    ],
    "bases": [
        {"name": "Vigo", "position": [-4, 0], "radius": 0.8, "Ntropas": 300, "MaxTropas": 5000,
         "secondsToCount": 0.1, "StoCount": 0.1},
        {"name": "Córdoba", "position": [4, 0]},
        {"name": "Lugo", "position": [0, 3], "radius": 1.1, "Ntropas": 270, "MaxTropas": 8000},
    ],
}

DROP = object()  # as a case's value: remove the field


def edited(*edits):
    """The fixture with each (pointer, value) applied; the value DROP removes the field."""
    level = copy.deepcopy(FIXTURE)
    for pointer, value in edits:
        *parents, last = [int(p) if p.isdigit() else p for p in pointer.split("/")[1:]]
        target = level
        for key in parents:
            target = target[key]
        if value is DROP:
            del target[last]
        else:
            target[last] = value
    return json.dumps(level, ensure_ascii=False)


def raw(pointer, text):
    """The fixture's text with the field at `pointer` (a base's or team's key) written as `text`,
    for what a JSON writer would not produce."""
    marker = "\"@@\""
    key = pointer.rsplit("/", 1)[1]
    return edited((pointer, "@@")).replace(f"\"{key}\": {marker}", f"\"{key}\": {text}")


def many_bases(count):
    bases = [{"name": f"B{i}", "position": [i % 100, i // 100]} for i in range(count)]
    bases[0]["name"], bases[1]["name"] = "Vigo", "Córdoba"
    return edited(("/bases", bases))


def nested(depth):
    value = [0, 0]
    for _ in range(depth):
        value = [value, 0]
    return value


def reject_constant(name):
    raise ValueError(f"{name} is not JSON")


def pointer_of(path):
    return "".join(f"/{part}" for part in path)


def on_one_path(a, b):
    """Whether one of two JSON pointers lies within the other."""
    return a == b or a.startswith(b + "/") or b.startswith(a + "/") or "" in (a, b)


def schema_errors(text):
    """The schema's errors for a file's text, as (pointer, message); a text that is not JSON
    is one error at the top."""
    try:
        document = json.loads(text, parse_constant=reject_constant)
    except ValueError as error:
        return [("", str(error))]
    validator = jsonschema.Draft202012Validator(SCHEMA)
    return [(pointer_of(error.absolute_path), error.message)
            for error in validator.iter_errors(document)]


def check_level(text, directory):
    """The checker's exit status and output for a level file of `text`."""
    path = pathlib.Path(directory) / "Prueba.json"
    path.write_text(text, encoding="utf-8")
    result = subprocess.run([BINARY, "--check-levels", str(path)], capture_output=True,
                            text=True, timeout=60, check=False)
    return result.returncode, result.stdout + result.stderr


# (what, text, pointer): both the schema and the checker refuse the text; the checker names the
# pointer, and each of the schema's errors lies at it, above it (a missing key) or within it.
# What the JSON reader itself refuses (NaN, overflow, nesting) has no pointer.
BAD = [
    ("the top level is not an object", "[]", ""),
    ("not JSON", "{\"name\": ", ""),
    ("NaN", raw("/bases/0/radius", "NaN"), ""),
    ("a number past any float", raw("/bases/0/radius", "1e400"), ""),
    ("name missing", edited(("/name", DROP)), "/name"),
    ("teams missing", edited(("/teams", DROP)), "/teams"),
    ("bases missing", edited(("/bases", DROP)), "/bases"),
    ("a base's name missing", edited(("/bases/2/name", DROP)), "/bases/2/name"),
    ("a base's position missing", edited(("/bases/2/position", DROP)), "/bases/2/position"),
    ("a team's name missing", edited(("/teams/1/name", DROP)), "/teams/1/name"),
    ("a team's colour missing", edited(("/teams/1/color", DROP)), "/teams/1/color"),
    ("a team's first base missing", edited(("/teams/1/firstBase", DROP)), "/teams/1/firstBase"),
    ("name not text", edited(("/name", 5)), "/name"),
    ("name empty", edited(("/name", "")), "/name"),
    ("camera not an object", edited(("/camera", [0, 0])), "/camera"),
    ("teams not an array", edited(("/teams", {})), "/teams"),
    ("bases not an array", edited(("/bases", {"Vigo": [0, 0]})), "/bases"),
    ("a base not an object", edited(("/bases/2", "Lugo")), "/bases/2"),
    ("a team not an object", edited(("/teams/1", None)), "/teams/1"),
    ("bases empty", edited(("/bases", [])), "/bases"),
    ("too many bases", many_bases(2001), "/bases"),
    ("too many teams",
     edited(("/teams", [FIXTURE["teams"][0]] + [FIXTURE["teams"][1]] * 16)), "/teams"),
    ("no team at all", edited(("/teams", [])), "/teams"),
    ("no human team", edited(("/teams/0/human", False)), "/teams"),
    ("two human teams", edited(("/teams/1/human", True)), "/teams"),
    ("human not a boolean", edited(("/teams/0/human", "yes")), "/teams/0/human"),
    ("human null", edited(("/teams/1/human", None)), "/teams/1/human"),
    ("a base named as the game's objects", edited(("/bases/2/name", "TheManager")),
     "/bases/2/name"),
    ("a team named as the game's objects", edited(("/teams/1/name", "GameManager")),
     "/teams/1/name"),
    ("a base's name empty", edited(("/bases/2/name", "")), "/bases/2/name"),
    ("a base's name not text", edited(("/bases/2/name", 3)), "/bases/2/name"),
    ("first base empty", edited(("/teams/1/firstBase", "")), "/teams/1/firstBase"),
    ("colour by name", edited(("/teams/1/color", "red")), "/teams/1/color"),
    ("colour without #", edited(("/teams/1/color", "ED7F58")), "/teams/1/color"),
    ("colour of five digits", edited(("/teams/1/color", "#ED7F5")), "/teams/1/color"),
    ("colour of seven digits", edited(("/teams/1/color", "#ED7F58A")), "/teams/1/color"),
    ("colour not hexadecimal", edited(("/teams/1/color", "#ED7G58")), "/teams/1/color"),
    ("colour as numbers", edited(("/teams/1/color", [237, 127, 88])), "/teams/1/color"),
    ("thinking time negative", edited(("/teams/1/TimeThink", -1)), "/teams/1/TimeThink"),
    ("thinking time as text", edited(("/teams/1/TimeThink", "2")), "/teams/1/TimeThink"),
    ("position as text", edited(("/bases/2/position", "0,3")), "/bases/2/position"),
    ("position of one number", edited(("/bases/2/position", [0])), "/bases/2/position"),
    ("position of three numbers", edited(("/bases/2/position", [0, 3, 1])), "/bases/2/position"),
    ("position nested deep", edited(("/bases/2/position", nested(100))), ""),
    ("x past the map", edited(("/bases/2/position", [1000.5, 0])), "/bases/2/position/0"),
    ("y past the map", edited(("/bases/2/position", [0, -1001])), "/bases/2/position/1"),
    ("y as text", edited(("/bases/2/position", [0, "3"])), "/bases/2/position/1"),
    ("radius zero", edited(("/bases/0/radius", 0)), "/bases/0/radius"),
    ("radius negative", edited(("/bases/0/radius", -1)), "/bases/0/radius"),
    ("radius too large", edited(("/bases/0/radius", 51)), "/bases/0/radius"),
    ("radius true", edited(("/bases/0/radius", True)), "/bases/0/radius"),
    ("radius null", edited(("/bases/0/radius", None)), "/bases/0/radius"),
    ("troops negative", edited(("/bases/0/Ntropas", -1)), "/bases/0/Ntropas"),
    ("troops past the limit", edited(("/bases/0/Ntropas", 1000001)), "/bases/0/Ntropas"),
    ("troops not whole", edited(("/bases/0/Ntropas", 2.5)), "/bases/0/Ntropas"),
    ("troops as text", edited(("/bases/0/Ntropas", "300")), "/bases/0/Ntropas"),
    ("cap past 32 bits", edited(("/bases/0/MaxTropas", 1e10)), "/bases/0/MaxTropas"),
    ("cap negative", edited(("/bases/0/MaxTropas", -5)), "/bases/0/MaxTropas"),
    ("generation period zero", edited(("/bases/0/secondsToCount", 0)), "/bases/0/secondsToCount"),
    ("launch period negative", edited(("/bases/0/StoCount", -0.1)), "/bases/0/StoCount"),
    ("an ability in other letters", edited(("/bases/0/ability", "Ataque")), "/bases/0/ability"),
    ("an ability as a number", edited(("/bases/0/ability", 0)), "/bases/0/ability"),
    ("launch period as text", edited(("/bases/0/StoCount", "0.1")), "/bases/0/StoCount"),
    ("camera centre of one number", edited(("/camera/center", [0])), "/camera/center"),
    ("camera centre past the map", edited(("/camera/center", [0, 2000])), "/camera/center/1"),
    ("camera size zero", edited(("/camera/size", 0)), "/camera/size"),
    ("camera size too large", edited(("/camera/size", 1001)), "/camera/size"),
    ("zoom minimum zero", edited(("/camera/zoomOutMin", 0)), "/camera/zoomOutMin"),
    ("zoom maximum too large", edited(("/camera/zoomOutMax", 1001)), "/camera/zoomOutMax"),
    ("zoom maximum negative", edited(("/camera/zoomOutMax", -2)), "/camera/zoomOutMax"),
    ("zoom minimum past the default maximum",
     edited(("/camera/zoomOutMax", DROP), ("/camera/zoomOutMin", 11)), "/camera/zoomOutMin"),
    ("zoom maximum under the default minimum",
     edited(("/camera/zoomOutMin", DROP), ("/camera/zoomOutMax", 0.5)), "/camera/zoomOutMax"),
    ("an unknown key at the top", edited(("/author", "me")), "/author"),
    ("a misspelt base key", edited(("/bases/1/Ntropa", 100)), "/bases/1/Ntropa"),
    ("a misspelt team key", edited(("/teams/1/colour", "#ED7F58")), "/teams/1/colour"),
    ("an unknown camera key", edited(("/camera/zoom", 2)), "/camera/zoom"),
]

# (what, text): both accept.
GOOD = [
    ("every field", edited()),
    ("only the required fields",
     json.dumps({"name": "Prueba",
                 "teams": [{"name": "J", "human": True, "color": "#8C9EFF", "firstBase": "A"}],
                 "bases": [{"name": "A", "position": [0, 0]}]})),
    ("no camera", edited(("/camera", DROP))),
    ("an empty camera", edited(("/camera", {}))),
    ("only a zoom minimum", edited(("/camera", {"zoomOutMin": 10}))),
    ("only a zoom maximum", edited(("/camera", {"zoomOutMax": 1}))),
    ("zoom minimum equal to maximum", edited(("/camera/zoomOutMin", 9))),
    ("computer team without human", edited(("/teams/1/human", DROP))),
    ("no computer team", edited(("/teams", [FIXTURE["teams"][0]]))),
    ("sixteen teams", edited(
        ("/teams", [FIXTURE["teams"][0]] + [
            {"name": f"IA{i}", "color": "#ED7F58", "firstBase": f"B{i}"} for i in range(15)]),
        ("/bases", FIXTURE["bases"][:1] + [
            {"name": f"B{i}", "position": [i, 1]} for i in range(15)]))),
    ("two thousand bases", many_bases(2000)),
    ("troops written as a float", edited(("/bases/0/Ntropas", 300.0))),
    ("troops in exponent form", raw("/bases/0/Ntropas", "3e2")),
    ("troops and cap at their bounds",
     edited(("/bases/0/Ntropas", 0), ("/bases/0/MaxTropas", 1000000))),
    ("the map's corners", edited(("/bases/1/position", [1000, -1000]),
                                 ("/bases/2/position", [-1000, 1000]))),
    ("the largest radius", edited(("/bases/2/radius", 50))),
    ("the largest camera", edited(("/camera", {"size": 1000, "zoomOutMin": 1000,
                                               "zoomOutMax": 1000}))),
    ("thinking time zero", edited(("/teams/1/TimeThink", 0))),
    ("a fixed ability", edited(("/bases/1/ability", "GENERACION"))),
    ("a colour with alpha in lower case", edited(("/teams/1/color", "#ed7f58cc"))),
    ("long periods", edited(("/bases/0/secondsToCount", 1e30), ("/bases/0/StoCount", 3600))),
]

# (what, text): rules between fields, and numbers read as 32-bit floats, which only the checker
# refuses.
KNOWN_DIFFERENCES = [
    ("two bases of one name", edited(("/bases/2/name", "Vigo"))),
    ("a team named as a base", edited(("/teams/1/name", "Lugo"))),
    ("two teams of one name", edited(("/teams/1/name", "Jugador1"))),
    ("a first base that is no base", edited(("/teams/1/firstBase", "Ourense"))),
    ("two teams on one first base", edited(("/teams/1/firstBase", "Vigo"))),
    ("zoom maximum under the minimum", edited(("/camera/zoomOutMax", 2))),
    ("a radius that rounds to a float zero", edited(("/bases/0/radius", 1e-50))),
    ("a key given twice", edited().replace("\"name\": \"Prueba\"",
                                           "\"name\": \"Prueba\", \"name\": \"Otra\"", 1)),
]


class LevelSchemaTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_the_schema_is_a_valid_schema(self):
        jsonschema.Draft202012Validator.check_schema(SCHEMA)

    def test_every_shipped_level_validates(self):
        levels = sorted((ROOT / "assets" / "levels").glob("*.json"))
        self.assertGreaterEqual(len(levels), 10)
        for path in levels:
            with self.subTest(level=path.name):
                self.assertEqual(schema_errors(path.read_text(encoding="utf-8")), [])

    def test_both_refuse_each_bad_file(self):
        for what, text, pointer in BAD:
            with self.subTest(what):
                status, output = check_level(text, self.folder)
                self.assertEqual(status, 1, output)
                self.assertIn(f"Prueba.json: {pointer}", output)
                errors = schema_errors(text)
                self.assertTrue(errors, "the schema accepts it")
                for at, message in errors:
                    self.assertTrue(on_one_path(at, pointer),
                                    f"the schema refuses {at}, not {pointer}: {message}")

    def test_both_accept_each_good_file(self):
        for what, text in GOOD:
            with self.subTest(what):
                status, output = check_level(text, self.folder)
                self.assertEqual(status, 0, output)
                self.assertEqual(schema_errors(text), [])

    def test_only_the_checker_refuses_rules_between_fields(self):
        for what, text in KNOWN_DIFFERENCES:
            with self.subTest(what):
                status, output = check_level(text, self.folder)
                self.assertEqual(status, 1, output)
                self.assertEqual(schema_errors(text), [])


if __name__ == "__main__":
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--binary", required=True, help="the conquista program")
    options, rest = arguments.parse_known_args()
    BINARY = options.binary
    unittest.main(argv=[sys.argv[0]] + rest)
