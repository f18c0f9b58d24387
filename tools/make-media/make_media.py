#!/usr/bin/env python3
"""Makes the media of the demo course's lessons from its lesson files.

For every lesson file under assets/BookXML/ (the exercise folders Exam/ and
GrammerExam/ aside), and every three-step lesson file assets/XML/<lesson id>.xml, it makes
  - each sound the file names: French speech of the line's text, spoken by
    espeak-ng's French voice and encoded as a small mono VBR mp3 by lame (its
    header gives players the length); the whole-lesson sound of a phonetics page
    reads all its items one after another, with a pause between two items.
    Phonetic transcriptions in brackets ("vous [vu]") are never spoken; the model
    line of a three-step letter lesson (its Chinese text begins with the sound's
    symbol, "[ɛ]：...") is spoken as that sound, from espeak-ng phonemes;
  - each slide picture the file names, and each picture that a page row of type
    "img" shows, drawn by tools/draw-lesson-pictures (a letter lesson's picture
    named "...-bouche.png" shows the lips of its model line's sound).
A sound file that two lines would have say different things stops the tool.
For every sound lesson of the phonetics course (assets/XML/kana/<id>.xml with
example words) it makes the model sound (the sound or sounds of the first
slide's symbols, spoken from espeak-ng phonemes: a vowel alone, a consonant
with a neutral e, a semi-vowel before a vowel) and each example word (the
words of a contrast joined by "-" spoken one after another). The sounds of
the lessons 372, 373 and 374 are packaged under assets/Asset/kana/<id>/...,
the others go to media/newClass/<id>/....
For every chapter sound list (assets/XML/kana/1001.xml ... 1004.xml) it makes the
packaged sound of each of its sounds, assets/Asset/kana/sound/<id>.mp3, which the
road also plays when a level's balloon opens: the sound itself, then the first
example word of the list's line.
Media of the packaged textbook lessons (media ids "n1001", "11" and "267") go to
assets/ClassAsset/<media id>/..., the others to media/newClass/<media id>/...,
where the course media server serves them; the three-step player downloads all its
media, so those of its lessons always go to media/newClass/<lesson id>/.... Files that exist are kept unless
--force is given (all files) or --remake GLOB names them (files whose name matches;
may be repeated); the output is deterministic, so remaking gives the same bytes.

    python3 tools/make-media/make_media.py [--force] [--remake GLOB] [--draw-tool PATH]

Needs espeak-ng and lame (installed with apt-get when missing and run as root)
and CMake with Qt 6 to build the drawing tool when --draw-tool is not given.
"""

import argparse
import fnmatch
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave
import xml.etree.ElementTree as ET

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BOOKXML = os.path.join(REPO, "assets", "BookXML")
STEPXML = os.path.join(REPO, "assets", "XML")
CLASSASSET = os.path.join(REPO, "assets", "ClassAsset")
MEDIA = os.path.join(REPO, "media", "newClass")
SKIPPED_FOLDERS = {"Exam", "GrammerExam"}
PACKAGED = {"n1001", "11", "267"}
# Word lists whose lesson id carries a letter the file name drops.
LETTERED_WORDS = set(range(1001, 1012)) | set(range(20001, 20007)) | {20008, 20009, 20010}

# Each slide picture of the text lessons: the scene drawn behind it, who says the slide's
# first line (its bubble), and a third person when the line is about one.
SCENES = {
    "l1-bonjour.png": ("morning", "man", ""),     # Bonjour, madame !
    "l1-allez-vous.png": ("street", "man", ""),   # Comment allez-vous ?
    "l1-appelle.png": ("cafe", "man", ""),        # Salut ! Je m'appelle Paul.
    "l1-revoir.png": ("wave", "man", ""),         # Au revoir, Marie !
    "l2-etudiant.png": ("school", "woman", ""),   # Tu es étudiant ?
    "l2-age.png": ("cafe", "woman", ""),          # Tu as quel âge ?
    "l2-famille.png": ("family", "woman", ""),    # Tu as des frères et sœurs ?
    "l2-amie.png": ("city", "woman", "friend"),   # Voici mon amie Sophie.
}
# The slide pictures of the three-step letter lessons: the mouth of the sound, then a scene.
LETTER_PICTURES = {
    "a-bouche.png": ("mouth", "open", "[a]", "嘴巴张大，舌面放平"),
    "aa-bouche.png": ("mouth", "open", "[ɑ]", "嘴巴张大，舌头稍向后缩"),
    "e-bouche.png": ("mouth", "spread", "[e]", "嘴角向两边拉开，开口小"),
}
SCENES.update({
    "a-phrase.png": ("cafe", "woman", ""),     # Ça va, Anna ?
    "aa-phrase.png": ("city", "man", ""),      # Les pâtes sont prêtes.
    "e-phrase.png": ("street", "woman", ""),   # J'ai visité le musée en été.
})
# The model line of a letter lesson (the line that holds the example words, its Chinese
# text beginning with the sound's symbol: "[ɛ]：...") names the sound by its spellings; it is
# spoken as the sound (espeak-ng phoneme input), not as the letters' names ("â" would be read
# "a accent circonflexe"). The phonemes are those of the sound lessons' model sounds, and:
# French has lost the back [ɑ] in most speech and espeak-ng has no phoneme for it, a long [a]
# stands in; [ŋ] never starts a word, so it follows an [i].
MODEL_LINE = re.compile(r"^\[([^\]]+)\]：")
# The lips that a letter lesson's mouth picture draws for its sound; "spread" for the others.
MOUTH_SHAPES = {
    "a": "open", "ɑ": "open", "ɑ̃": "open", "aj": "open",
    "o": "round", "ɔ": "round", "u": "round", "y": "round", "ø": "round", "œ": "round",
    "ə": "round", "ɔ̃": "round", "œ̃": "round", "w": "round", "ɥ": "round", "ʃ": "round",
    "ʒ": "round", "wa": "round", "wɛ̃": "round",
}
# Silence between two items of a whole-lesson sound.
PAUSE_MS = 800
IPA = re.compile(r"\[[^\]]*\]")
# The pictures of "img" page rows: package path -> (style, variant, text 1, text 2).
PAGE_PICTURES = {
    "ClassAsset/abc/901-bouche.png": ("mouth", "spread", "[i]", "嘴角向两边拉开，双唇扁平"),
    "ClassAsset/abc/902-bouche.png": ("mouth", "round", "[u]", "双唇收圆并向前突出"),
    "ClassAsset/GetBook/books.png": ("books", "", "教材书本|语法书|练习手册", ""),
}


def lesson_id(folder, file_id):
    if folder == "word" and file_id.isdigit() and int(file_id) in LETTERED_WORDS:
        return "n" + file_id
    return file_id


def media_id(folder, lid):
    mid = lid
    if folder == "verbs" and mid.startswith("b"):  # conjugation slides use their verbs page's media
        mid = mid.replace("b", "v")
    return mid.replace("914", "903").replace("2014", "2003").replace("2001", "901")


def spoken(text):
    """The text as espeak-ng should read it: no phonetic transcription, no arrows."""
    text = IPA.sub(" ", text)
    return re.sub(r"\s+", " ", text.replace("→", ". ").replace("/", ", ")).strip(" ,")


def items(text):
    """The items of a line for a whole-lesson sound: "vous [vu] — vu [vy]" is two words."""
    return [t for t in (spoken(part) for part in re.split(r"[—→]", text)) if t]


def media_file(mid, path, packaged=True):
    base = CLASSASSET if packaged and mid in PACKAGED else MEDIA
    full = os.path.normpath(os.path.join(base, mid + path))
    if not full.startswith(base + os.sep):
        raise SystemExit("path leaves the media folder: %s%s" % (mid, path))
    return full


KANA = os.path.join(REPO, "assets", "XML", "kana")
KANA_PACKAGE = os.path.join(REPO, "assets", "Asset", "kana")
KANA_PACKAGED = {"372", "373", "374"}
# espeak-ng phonemes of each sound a lesson's symbol names.
KANA_PHONEMES = {
    "i": "i", "e": "e", "ɛ": "E", "a": "a", "u": "u", "o": "o", "ɔ": "O", "y": "y", "ø": "Y",
    "ə": "@", "œ": "W", "ɛ̃": "E~", "œ̃": "W~", "ɑ̃": "A~", "ɔ̃": "O~",
    "j": "ja", "ɥ": "yi", "w": "wa",
    "p": "p@", "b": "b@", "t": "t@", "d": "d@", "k": "k@", "g": "g@", "l": "l@", "m": "m@",
    "n": "n@", "ɲ": "n^@", "r": "r@", "f": "f@", "v": "v@", "s": "s@", "z": "z@", "ʃ": "S@",
    "ʒ": "Z@",
}
SYMBOL = re.compile(r"\[([^\]]+)\]")
LETTER_PHONEMES = dict(KANA_PHONEMES, **{
    "ɑ": "a:", "ɡ": "g@", "ʁ": "r@", "ŋ": "iN", "ks": "ks@", "ɡz": "gz@", "wa": "wa",
    "wɛ̃": "wE~", "aj": "aj", "ɛj": "Ej",
})


def model_sound(line):
    """The phoneme input of a letter lesson's model line, or None for any other line."""
    match = MODEL_LINE.match(line.get("cnSub", ""))
    if match is None or not line.findall("dialogLines"):
        return None
    if match.group(1) not in LETTER_PHONEMES:
        raise SystemExit("no phonemes known for [%s]" % match.group(1))
    return "[[%s]]" % LETTER_PHONEMES[match.group(1)]


def add_sound(sounds, path, texts):
    """Records what a sound file says; one file saying two things is an error in the files."""
    if sounds.setdefault(path, texts) != texts:
        raise SystemExit("%s would say both %s and %s" % (path, sounds[path], texts))


def kana_file(lid, path):
    base = os.path.join(KANA_PACKAGE if lid in KANA_PACKAGED else MEDIA, lid)
    full = os.path.normpath(base + path)
    if not full.startswith(base + os.sep):
        raise SystemExit("path leaves the media folder: %s%s" % (lid, path))
    return full


def kana_files():
    """(file name, root element) of every file under assets/XML/kana, in name order."""
    if not os.path.isdir(KANA):
        return
    for name in sorted(os.listdir(KANA)):
        if name.endswith(".xml"):
            yield name, ET.parse(os.path.join(KANA, name)).getroot()


def collect_kana(sounds):
    """Adds the sounds of the phonetics course's sound lessons to sounds."""
    for name, root in kana_files():
        slides = root.findall("slides")
        if root.find("important") is None or not slides:
            continue  # a chapter sound list
        lid = name[:-4]
        first = slides[0]
        symbols = SYMBOL.findall(first.get("imgStr", "").split("*")[0])
        for line in first.findall("dialogLines"):
            if not line.get("enMp3Url"):
                continue
            unknown = [s for s in symbols if s not in KANA_PHONEMES]
            if unknown or not symbols:
                raise SystemExit("%s: no phonemes known for %s" % (name, unknown or "its symbol"))
            add_sound(sounds, kana_file(lid, line.get("enMp3Url")),
                      ["[[%s]]" % KANA_PHONEMES[s] for s in symbols])
        for slide in slides[1:]:
            for line in slide.findall("dialogLines"):
                if line.get("enMp3Url"):
                    words = line.get("enSub", "").replace("#", "").replace("&", "").split("-")
                    add_sound(sounds, kana_file(lid, line.get("enMp3Url")), [w.strip() for w in words if w.strip()])


KANA_SOUND = os.path.join(KANA_PACKAGE, "sound")


def collect_kana_lists(sounds):
    """Adds the packaged sounds of the chapter sound lists (and the road's tip sounds)."""
    for name, root in kana_files():
        if root.find("important") is not None:
            continue  # a sound lesson
        for line in root.iter("dialogLines"):
            url = line.get("mp3Url", "")
            if not url:
                continue
            symbols = SYMBOL.findall(line.get("jpSub", ""))
            unknown = [s for s in symbols if s not in KANA_PHONEMES]
            if unknown or not symbols:
                raise SystemExit("%s: no phonemes known for %s" % (name, unknown or "its symbol"))
            # "例词：lit [li]、midi [midi]": the first word, without its transcription.
            examples = line.get("describe", "").split("：", 1)[-1].split("、")
            words = [spoken(w) for w in examples[:1] if spoken(w)]
            full = os.path.normpath(KANA_SOUND + url)
            if not full.startswith(KANA_SOUND + os.sep):
                raise SystemExit("path leaves the sound folder: %s" % url)
            add_sound(sounds, full, ["[[%s]]" % KANA_PHONEMES[s] for s in symbols] + words)


def lesson_files():
    """(path, media id, packaged media allowed) of every lesson file that names media."""
    for folder in sorted(os.listdir(BOOKXML)):
        if folder in SKIPPED_FOLDERS or not os.path.isdir(os.path.join(BOOKXML, folder)):
            continue
        for name in sorted(os.listdir(os.path.join(BOOKXML, folder))):
            if name.endswith(".xml"):
                yield os.path.join(BOOKXML, folder, name), media_id(folder, lesson_id(folder, name[:-4])), True
    for name in sorted(os.listdir(STEPXML)):
        if name.endswith(".xml") and name[:-4].isdigit():
            yield os.path.join(STEPXML, name), name[:-4], False


def collect():
    """Sounds {file: text} and pictures {file: (style, variant, text1, text2)}."""
    sounds, pictures = {}, {}
    for path, mid, packaged in lesson_files():
        root = ET.parse(path).getroot()
        everything = []
        for slide in root.findall("slides"):
            lines = slide.findall("dialogLines")
            for line in lines:
                for item in [line] + line.findall("dialogLines"):
                    text = item.get("frSub", "")
                    everything.extend(items(text))
                    if item.get("frMp3Url"):
                        said = (not packaged and model_sound(item)) or spoken(text)
                        add_sound(sounds, media_file(mid, item.get("frMp3Url"), packaged), [said])
            picture = slide.get("pictureUrl")
            model = MODEL_LINE.match(lines[0].get("cnSub", "")) if lines else None
            if picture and os.path.basename(picture) in LETTER_PICTURES:
                pictures[media_file(mid, picture, packaged)] = LETTER_PICTURES[os.path.basename(picture)]
            elif picture and picture.endswith("-bouche.png") and model:
                # A letter lesson's mouth: its sound and the hint of its model line.
                sound = model.group(1)
                hint = lines[0].get("cnSub", "")[model.end():]
                pictures[media_file(mid, picture, packaged)] = (
                    "mouth", MOUTH_SHAPES.get(sound, "spread"), "[%s]" % sound, hint)
            elif picture:
                scene, speaker, third = SCENES.get(os.path.basename(picture), ("street", "woman", ""))
                first = lines[0] if lines else None
                pictures[media_file(mid, picture, packaged)] = (
                    "dialogue", scene, first.get("frSub", "") if first is not None else "",
                    first.get("cnSub", "") if first is not None else "", speaker, third)
        audio = root.find("audio")
        if audio is not None and audio.get("frMp3Url"):
            sounds.setdefault(media_file(mid, audio.get("frMp3Url"), packaged), everything)
        ui = root.find("UIAsset")
        if ui is not None:
            for row in ui.findall("UI"):
                if row.get("type") == "img":
                    content = row.get("content", "")
                    if content not in PAGE_PICTURES:
                        raise SystemExit("no drawing known for page picture %s" % content)
                    pictures[os.path.join(REPO, "assets", content)] = PAGE_PICTURES[content]
    collect_kana(sounds)
    collect_kana_lists(sounds)
    return sounds, pictures


def speak(texts, wav, work):
    """One wav of the texts, spoken one after another with PAUSE_MS of silence between."""
    frames, params = [], None
    for i, text in enumerate(texts):
        part = os.path.join(work, "part%d.wav" % i)
        subprocess.run(["espeak-ng", "-v", "fr", "-s", "135", "-w", part, text], check=True)
        with wave.open(part, "rb") as w:
            params = w.getparams()
            frames.append(w.readframes(w.getnframes()))
    gap = b"\0" * (params.sampwidth * params.nchannels * (params.framerate * PAUSE_MS // 1000))
    with wave.open(wav, "wb") as out:
        out.setparams(params)
        out.writeframes(gap.join(frames))


def need_tools():
    missing = [t for t in ("espeak-ng", "lame") if shutil.which(t) is None]
    if not missing:
        return
    if os.geteuid() != 0:
        raise SystemExit("missing %s: install them with apt-get" % " ".join(missing))
    subprocess.run(["apt-get", "update", "-qq"], check=True)
    subprocess.run(["apt-get", "install", "-y", "-qq"] + missing, check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def build_draw_tool(work):
    src = os.path.join(REPO, "tools", "draw-lesson-pictures")
    project = os.path.join(work, "draw")
    os.makedirs(project)
    with open(os.path.join(project, "CMakeLists.txt"), "w") as f:
        f.write("cmake_minimum_required(VERSION 3.25)\nproject(DrawLessonPictures LANGUAGES CXX)\n"
                "set(CMAKE_CXX_STANDARD 20)\nfind_package(Qt6 REQUIRED COMPONENTS Gui)\n"
                "add_subdirectory(%s tool)\n" % src)
    subprocess.run(["cmake", "-S", project, "-B", os.path.join(project, "build")], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", os.path.join(project, "build")], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(project, "build", "tool", "draw-lesson-pictures")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--force", action="store_true", help="remake files that exist")
    parser.add_argument("--remake", action="append", default=[], metavar="GLOB",
                        help="remake the files whose name matches GLOB")
    parser.add_argument("--draw-tool", help="a built draw-lesson-pictures")
    args = parser.parse_args()

    def todo(path):
        name = os.path.basename(path)
        return args.force or not os.path.exists(path) or any(fnmatch.fnmatch(name, g) for g in args.remake)

    sounds, pictures = collect()
    todo_sounds = {k: v for k, v in sounds.items() if todo(k)}
    todo_pictures = {k: v for k, v in pictures.items() if todo(k)}
    with tempfile.TemporaryDirectory() as work:
        if todo_sounds:
            need_tools()
            wav = os.path.join(work, "line.wav")
            for path, texts in sorted(todo_sounds.items()):
                os.makedirs(os.path.dirname(path), exist_ok=True)
                speak(texts, wav, work)
                subprocess.run(["lame", "--quiet", "-m", "m", "-V", "6", wav, path], check=True)
        if todo_pictures:
            tool = args.draw_tool or build_draw_tool(work)
            manifest = os.path.join(work, "pictures.tsv")
            with open(manifest, "w", encoding="utf-8") as f:
                for path, fields in sorted(todo_pictures.items()):
                    f.write("\t".join((path,) + fields) + "\n")
            subprocess.run([tool, manifest], check=True)
    total = sum(os.path.getsize(p) for p in list(sounds) + list(pictures) if os.path.exists(p))
    print("%d sounds (%d made), %d pictures (%d drawn), %.1f MB in all" %
          (len(sounds), len(todo_sounds), len(pictures), len(todo_pictures), total / 1e6))


if __name__ == "__main__":
    sys.exit(main())
