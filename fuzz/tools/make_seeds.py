#!/usr/bin/env python3
"""Writes the hand-made seeds of the fuzz corpus (fuzz/corpus/<target>/).
Seeds that our own writers make (settings, .cly, catalog) come from
scripts/fuzz --seeds. Run again after changing a format; the files are kept
in the repository."""
import os
import struct
import sys

corpus = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus")


def write(target, name, data):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def mvc():
    record = "PARAMS=2, 5\nLENGTH=183000\nFILENAME=/home/u/Musik/Lied 1.mp3\nARTIST=Künstler\nTITLE=Titel eins\n"
    write("mvc", "two-tracks.mvc", "FMT=mvc1\nCount=2\n" + record + record.replace("Lied 1", "Lied 2"))
    write("mvc", "crlf-1252.mvc", b"FMT=mvc1\r\nCount=1\r\nPARAMS=0, 0\r\nLENGTH=1000\r\n"
          b"FILENAME=C:\\Musik\\M\xfcller.wav\r\nARTIST=M\xfcller\r\nTITLE=Stra\xdfe\r\n")
    write("mvc", "bom-empty.mvc", "\ufeffFMT=mvc1\nCount=0\n")


def sub_info(items, count=None):
    data = bytearray(44)
    count = len(items) if count is None else count
    data += struct.pack(">H", count)
    for kind, text in items:
        text = text.encode("utf-8") if isinstance(text, str) else text
        data += bytes([kind, len(text)]) + text
        if len(data) % 2:
            data += b"\x7f"
    return bytes(data)


def cdextra():
    write("cdextra", "sampler", sub_info([(1, "0"), (2, "Album"), (8, "Various"), (6, "Disc"), (1, "1"),
                                          (6, "First"), (8, "Singer A"), (66, b"\x78"), (1, "2"),
                                          (6, "Zweite"), (8, "Sängerin B"), (67, b"\x03"), (65, b"\x01")]))
    write("cdextra", "one-artist", sub_info([(1, "1"), (8, "Band"), (12, "20010315"), (1, "2"), (8, "Band"),
                                             (14, "Verlag"), (3, "012345678905")]))
    write("cdextra", "count-too-high", sub_info([(1, "3"), (7, "cut")], count=9))


def mp3_frame(size=417):
    # MPEG-1 Layer III, 128 kbit/s, 44100 Hz, no padding, joint stereo.
    return b"\xff\xfb\x90\x64" + bytes(size - 4)


def syncsafe(n):
    return bytes([(n >> 21) & 0x7f, (n >> 14) & 0x7f, (n >> 7) & 0x7f, n & 0x7f])


def id3v2(frames):
    body = b""
    for name, text in frames:
        payload = b"\x00" + text.encode("latin-1")
        if name == "COMM":
            payload = b"\x00eng\x00" + text.encode("latin-1")
        body += name.encode() + struct.pack(">I", len(payload)) + b"\x00\x00" + payload
    return b"ID3\x03\x00\x00" + syncsafe(len(body)) + body


def id3v1(title, artist, album, year, comment, track):
    def field(text, n):
        return text.encode("latin-1")[:n].ljust(n, b"\x00")
    return (b"TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) +
            field(comment, 28) + b"\x00" + bytes([track, 12]))


def mp3():
    frames = mp3_frame() * 3
    write("mp3", "plain.mp3", frames)
    write("mp3", "id3v2.mp3", id3v2([("TIT2", "Titel"), ("TPE1", "Künstler"), ("COMM", "Kommentar"),
                                     ("TYER", "2001")]) + frames)
    write("mp3", "id3v1.mp3", frames + id3v1("Title", "Artist", "Album", "1999", "Comment", 5))
    fmt = struct.pack("<HHIIHHH", 0x55, 2, 44100, 16000, 1, 0, 0)
    riff_body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<II", 4, 1152 * 3) \
        + b"data" + struct.pack("<I", len(frames)) + frames
    write("mp3", "riff-wrapped.mp3", b"RIFF" + struct.pack("<I", len(riff_body)) + riff_body)


def wave(fmt, data, extra=b"", fact=None):
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt
    if fmt and len(fmt) % 2:
        chunks += b"\x00"
    if fact is not None:
        chunks += b"fact" + struct.pack("<II", 4, fact)
    chunks += extra + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def wav():
    pcm16 = struct.pack("<HHIIHH", 1, 2, 44100, 176400, 4, 16)
    write("wave", "pcm16-stereo.wav", wave(pcm16, bytes(range(64))))
    pcm8 = struct.pack("<HHIIHH", 1, 1, 8000, 8000, 1, 8)
    write("wave", "pcm8-list.wav", wave(pcm8, b"\x80" * 33, extra=b"LIST" + struct.pack("<I", 4) + b"INFO"))
    ima = struct.pack("<HHIIHHHH", 0x11, 1, 8000, 4055, 256, 4, 2, 505)
    write("wave", "ima-fact.wav", wave(ima, bytes(256), fact=505))
    alaw = struct.pack("<HHIIHHH", 6, 1, 8000, 8000, 1, 8, 0)
    write("wave", "alaw.wav", wave(alaw, bytes(17)))


def texts():
    for name, text in [("ms", "3:25.250"), ("plain", "125"), ("long", "1234:59.999"), ("date", "20011224"),
                       ("neg", "-1:-5")]:
        write("timetext", name, text)
    for name, text in [("program", ",\n3, 7, 12"), ("fields", ",\n1,2,,5,"), ("unc", "\\\n\\\\server\\share\\a\\b.txt"),
                       ("drive", ";\nC:\\Musik\\lied.mp3"), ("linux", "/\n/home/u/Musik/a.b.wav"),
                       ("empty-delim", "\nganz")]:
        write("tokenizer", name, text)
    for name, text in [("star", "*.mp3\nlied.mp3"), ("set", "[a-c]?[!x]\nb1y"), ("escape", "\\*x*\n*xyz"),
                       ("open-set", "[abc\na"), ("umlaut", "M?ller*\nMüller & Söhne")]:
        write("wildmat", name, text)
    for name, data in [("umlaut", b"\x00M\xc3\xbcller%\x00MUELLER Hans"), ("sharp-s", b"\x00Stra_e\x00strasse"),
                       ("escape", b"\x01100\\%\x00100%"), ("bang", b"\x02!_%\x00_x"),
                       ("latin1", b"\x00\xfc%\x00\xfcber")]:
        write("germanlike", name, data)
    for name, text in [("and-or", "A and B or C"), ("german", "x und y oder z"), ("five", "a or b or c or d or e or f"),
                       ("dangling", "Q and ")]:
        write("codeexpr", name, text)
    for name, data in [("play-cda", b"/PLAY\x00D:\\Track05.cda"), ("play-cdda", b"-play\x00cdda://sr0/Track%205.wav"),
                       ("gvfs", b"/PLAY\x00/run/user/1000/gvfs/cdda:host=sr0/Track 3.wav"),
                       ("switches", b"/M\x00-d2\x00/Z\x00/home/u/Sammlung.org"), ("dde", b"/DDE\x00/tmp/a.org")]:
        write("cmdline", name, data)


def settings():
    # A group named twice: wxFileConfig asserts and reads on.
    write("settings", "duplicate-group.conf", "[HKEY_CURRENT_USER]\n[HKEY_CURRENT_USER/a]\nx=sz:1\n"
          "[HKEY_CURRENT_USER]\n[HKEY_CURRENT_USER/a]\ny=dword:2\nz=hex:00ff\n")
    # A value line without a name: wxFileConfig asserts and reads on.
    write("settings", "nameless-value.conf", "[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora 2001]\n"
          "=dword:0\nFirstStart=dword:0\n")


def main():
    settings()
    mvc()
    cdextra()
    mp3()
    wav()
    texts()
    return 0


if __name__ == "__main__":
    sys.exit(main())
