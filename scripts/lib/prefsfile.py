"""Reading the game's preference file from the test scripts."""


def decode_prefs(text):
    """The preference file format of src/platform/services/PrefFileFormat.h."""
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    lines = [line[:-1] if line.endswith("\r") else line for line in lines]
    if not lines or lines[0] != "tinybistro-prefs 1":
        raise ValueError("no header")
    values, ended = {}, False
    for number, line in enumerate(lines[1:], start=2):
        if ended:
            if line.strip(" \t\r"):
                raise ValueError(f"text after the end line on line {number}")
            continue
        if any(ord(c) < 0x20 or ord(c) == 0x7F for c in line):
            raise ValueError(f"control character on line {number}")
        if "=" not in line:
            if not line.startswith("end ") or int(line[4:]) != len(values):
                raise ValueError(f"bad end line {number}")
            ended = True
            continue
        key, value = line.split("=", 1)
        if key in values:
            raise ValueError(f"key listed twice on line {number}")
        values[key] = int(value)
    if not ended:
        raise ValueError("cut short")
    return values
