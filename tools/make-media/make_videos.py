#!/usr/bin/env python3
"""Makes the teaching videos of the phonetics course's sound lessons.

For every sound lesson (assets/XML/kana/<id>.xml) whose first slide names a
video (videoUrl), it makes media/video/<videoUrl>, where the media server
serves it below the cloud video base: a title card with the sound's symbol
while the model sound plays, then one card per example word (the word and its
meaning) while the word is spoken. The sounds are the lesson's own, made by
make_media.py (run it first). Cards are drawn by ffmpeg; the output is a small
H.264/AAC mp4. Files that exist are kept unless --force is given.

    python3 tools/make-media/make_videos.py [--force]

Needs ffmpeg and the font "Noto Sans CJK SC" (fonts-noto-cjk).
"""

import argparse
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_media  # noqa: E402  (the lessons' folders and sound files)

VIDEO = os.path.join(make_media.REPO, "media", "video")
SIZE = "480x270"
GAP = 0.6  # seconds of each card after its sound
FONT = "Noto Sans CJK SC"
BITEXACT = ["-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact", "-map_metadata", "-1"]


def length(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                          "default=nw=1:nk=1", path], check=True, capture_output=True, text=True).stdout
    return float(out.strip())


def card(work, n, lines, sound, colour):
    """One segment: the lines of text centred on a coloured card while the sound plays."""
    seconds = length(sound) + GAP
    filters = []
    sizes = [64, 30] if len(lines) > 1 else [64]
    offsets = [-28, 42] if len(lines) > 1 else [0]
    for i, text in enumerate(lines):
        textfile = os.path.join(work, "t%d-%d.txt" % (n, i))
        with open(textfile, "w", encoding="utf-8") as f:
            f.write(text)
        filters.append("drawtext=font='%s':textfile=%s:fontcolor=white:fontsize=%d:"
                       "x=(w-text_w)/2:y=(h-text_h)/2+%d" % (FONT, textfile, sizes[i], offsets[i]))
    out = os.path.join(work, "s%03d.mp4" % n)
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "color=c=%s:s=%s:r=15:d=%.3f" % (colour, SIZE, seconds),
                    "-i", sound, "-filter_complex", "[0:v]%s[v];[1:a]aresample=44100,apad[a]" % ",".join(filters),
                    "-map", "[v]", "-map", "[a]", "-t", "%.3f" % seconds, "-c:v", "libx264", "-preset", "veryfast",
                    "-crf", "30", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "48k", "-ac", "1"] + BITEXACT + [out],
                   check=True)
    return out


def make(lid, root, target, work):
    slides = root.findall("slides")
    first = slides[0]
    symbol = first.get("imgStr", "").split("*")[0]
    segments = []
    model = first.find("dialogLines")
    segments.append(card(work, 0, [symbol, "法语发音"], make_media.kana_file(lid, model.get("enMp3Url")), "0x2f7df6"))
    for n, slide in enumerate(slides[1:], 1):
        line = slide.find("dialogLines")
        word = line.get("enSub", "").replace("#", "").replace("&", "")
        segments.append(card(work, n, [word, line.get("cnSub", "")],
                             make_media.kana_file(lid, line.get("enMp3Url")), "0x5fbc9f"))
    listing = os.path.join(work, "list.txt")
    with open(listing, "w") as f:
        for s in segments:
            f.write("file '%s'\n" % s)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "concat", "-safe", "0", "-i", listing, "-c", "copy",
                    "-movflags", "+faststart"] + BITEXACT + [target], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--force", action="store_true", help="remake videos that exist")
    args = parser.parse_args()
    made = kept = 0
    for name in sorted(os.listdir(make_media.KANA)):
        if not name.endswith(".xml"):
            continue
        root = ET.parse(os.path.join(make_media.KANA, name)).getroot()
        slides = root.findall("slides")
        if root.find("important") is None or not slides or not slides[0].get("videoUrl"):
            continue
        target = os.path.normpath(os.path.join(VIDEO, slides[0].get("videoUrl")))
        if not target.startswith(VIDEO + os.sep):
            raise SystemExit("%s: the video path leaves the video folder" % name)
        if os.path.exists(target) and not args.force:
            kept += 1
            continue
        with tempfile.TemporaryDirectory() as work:
            make(name[:-4], root, target, work)
        made += 1
    print("%d teaching videos made, %d kept" % (made, kept))


if __name__ == "__main__":
    sys.exit(main())
