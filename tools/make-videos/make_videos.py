#!/usr/bin/env python3
"""Makes the demo course's teaching videos.

Each video is a short H.264/AAC mp4 (640 x 360, 15 frames a second): a title card
with the video's title and its teacher, then the video's French sentences one
after another, each shown as a subtitle with its Chinese meaning while espeak-ng's
French voice speaks it. The videos named by short names (at most 20 characters)
go into the app package, assets/Video/<name>; those named by cloud paths go to
media/video/<path>, which the local media server serves as the cloud video
service (the app's video base address points there).

Files that exist are kept unless --force is given; the output is deterministic
(one encoder thread, bit-exact flags, no dates), so remaking gives the same bytes.

    python3 tools/make-videos/make_videos.py [--force] [--only NAME]

Needs ffmpeg (with libx264 and drawtext), espeak-ng and the Noto CJK fonts;
ffmpeg is installed with apt-get when it is missing and the script runs as root.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import wave

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PACKAGE = os.path.join(REPO, "assets", "Video")
CLOUD = os.path.join(REPO, "media", "video")
# The fontconfig name of the simplified-Chinese face of the Noto CJK collection (the font
# files' first face has the Japanese glyph forms, and drawtext takes no style in a name).
FONT = "Noto Sans CJK SC"
SIZE = (640, 360)
FPS = 15
TITLE_SECONDS = 2.5
PAUSE_SECONDS = 0.7
RATE = 22050

TEACHERS = {"claire": "Claire 老师", "wang": "王老师"}

# name -> (title, teacher key or "", background colour, [(French, Chinese), ...])
VIDEOS = {
    # Packaged with the app (short names).
    "alphabet.mp4": ("法语字母歌 L'alphabet", "", "0x2f7df6", [
        ("A, B, C, D, E, F, G.", "字母 A 到 G"),
        ("H, I, J, K, L, M, N.", "字母 H 到 N"),
        ("O, P, Q, R, S, T, U.", "字母 O 到 U"),
        ("V, W, X, Y, Z.", "字母 V 到 Z"),
    ]),
    "lesson1.mp4": ("课文视频：Bonjour !", "", "0x2eb872", [
        ("Bonjour, madame !", "您好，女士！"),
        ("Comment allez-vous ?", "您好吗？"),
        ("Salut ! Je m'appelle Paul.", "你好！我叫保罗。"),
        ("Au revoir, Marie !", "再见，玛丽！"),
    ]),
    "lesson2.mp4": ("课文视频：Tu es étudiant ?", "", "0x2eb872", [
        ("Tu es étudiant ?", "你是学生吗？"),
        ("Oui, je suis étudiant.", "是的，我是学生。"),
        ("Tu as quel âge ?", "你多大了？"),
        ("Voici mon amie Sophie.", "这是我的朋友索菲。"),
    ]),
    "g101-1.mp4": ("语法：主语人称代词", "claire", "0x1d5bc4", [
        ("Je suis Paul.", "我是保罗。"),
        ("Tu es chinois.", "你是中国人。"),
        ("Il est étudiant.", "他是学生。"),
        ("Elle est professeur.", "她是老师。"),
    ]),
    "g101-2.mp4": ("语法：动词 être 的用法", "claire", "0x1d5bc4", [
        ("Je suis content.", "我很高兴。"),
        ("Nous sommes à Paris.", "我们在巴黎。"),
        ("Vous êtes français ?", "您是法国人吗？"),
        ("Ils sont amis.", "他们是朋友。"),
    ]),
    "g102-1.mp4": ("语法：定冠词", "claire", "0x1d5bc4", [
        ("Le livre est sur la table.", "书在桌子上。"),
        ("L'école est grande.", "学校很大。"),
        ("Les enfants sont là.", "孩子们在那儿。"),
    ]),
    "grammer/g102-2.mp4": ("语法：不定冠词与否定句中的 de", "claire", "0x1d5bc4", [
        ("J'ai un frère.", "我有一个兄弟。"),
        ("Je n'ai pas de frère.", "我没有兄弟。"),
        ("Il y a des pommes.", "有一些苹果。"),
        ("Il n'y a pas de pommes.", "没有苹果。"),
    ]),
    # Served by the cloud video service (paths longer than a short name).
    "phonetic/alphabet.mp4": ("法语字母歌", "", "0x2f7df6", [
        ("A, B, C, D, E, F, G.", "字母 A 到 G"),
        ("H, I, J, K, L, M, N.", "字母 H 到 N"),
        ("O, P, Q, R, S, T, U, V, W, X, Y, Z.", "字母 O 到 Z"),
    ]),
    "phonetic/vowels.mp4": ("口型与舌位：元音怎么发", "", "0x2f7df6", [
        ("a : papa, ami.", "开口最大的 a"),
        ("i : midi, lit.", "嘴角向两边拉开的 i"),
        ("u : tu, rue.", "双唇撮圆、舌尖抵下齿的 u"),
        ("ou : vous, nous.", "双唇撮圆向前突出的 ou"),
    ]),
    "phonetic/nasals.mp4": ("鼻化元音的秘密", "", "0x2f7df6", [
        ("an : enfant, maman.", "气流同时从口腔和鼻腔出来"),
        ("on : bonjour, maison.", "双唇撮圆的鼻化元音"),
        ("in : vin, pain.", "嘴角向两边拉开的鼻化元音"),
    ]),
    "grammer/level1/claire-1.mp4": ("主语人称代词 je, tu, il, elle", "claire", "0x1d5bc4", [
        ("Je parle français.", "我说法语。"),
        ("Tu parles chinois.", "你说中文。"),
        ("Il habite à Lyon.", "他住在里昂。"),
        ("Elle habite à Pékin.", "她住在北京。"),
    ]),
    "grammer/level1/claire-2.mp4": ("名词的阴性与阳性", "claire", "0x1d5bc4", [
        ("un ami, une amie", "一个男性朋友，一个女性朋友"),
        ("un étudiant, une étudiante", "一个男学生，一个女学生"),
        ("le soleil, la lune", "太阳（阳性），月亮（阴性）"),
    ]),
    "grammer/level1/claire-3.mp4": ("定冠词 le, la, l', les", "claire", "0x1d5bc4", [
        ("le garçon", "那个男孩"),
        ("la fille", "那个女孩"),
        ("l'hôtel", "那家旅馆"),
        ("les livres", "那些书"),
    ]),
    "grammer/level1/wang-1.mp4": ("人称代词一次讲清", "wang", "0x7a4fd6", [
        ("Je suis chinois.", "我是中国人。"),
        ("Nous sommes étudiants.", "我们是学生。"),
        ("Vous êtes professeur ?", "您是老师吗？"),
        ("Elles sont sœurs.", "她们是姐妹。"),
    ]),
    "grammer/level1/wang-2.mp4": ("阴阳性的小窍门", "wang", "0x7a4fd6", [
        ("un Français, une Française", "一个法国男人，一个法国女人"),
        ("un acteur, une actrice", "一个男演员，一个女演员"),
        ("la nation, la télévision", "以 -tion、-sion 结尾的名词多为阴性"),
    ]),
    "grammer/level2/claire-1.mp4": ("不定冠词 un, une, des", "claire", "0x1d5bc4", [
        ("C'est un livre.", "这是一本书。"),
        ("C'est une table.", "这是一张桌子。"),
        ("Ce sont des stylos.", "这些是钢笔。"),
    ]),
    "grammer/level2/claire-2.mp4": ("否定句 ne ... pas", "claire", "0x1d5bc4", [
        ("Je ne parle pas anglais.", "我不说英语。"),
        ("Il n'est pas là.", "他不在这儿。"),
        ("Nous ne sommes pas français.", "我们不是法国人。"),
    ]),
    "grammer/level2/wang-1.mp4": ("冠词怎么选", "wang", "0x7a4fd6", [
        ("J'ai un chat.", "我有一只猫。"),
        ("Le chat est noir.", "这只猫是黑色的。"),
        ("J'aime les chats.", "我喜欢猫。"),
    ]),
    "grammer/level2/wang-2.mp4": ("一般疑问句 Est-ce que… ?", "wang", "0x7a4fd6", [
        ("Est-ce que tu es étudiant ?", "你是学生吗？"),
        ("Est-ce qu'il parle français ?", "他说法语吗？"),
        ("Oui, il parle français.", "是的，他说法语。"),
    ]),
    "grammer/level3/claire-1.mp4": ("第一组动词的现在时", "claire", "0x1d5bc4", [
        ("Je parle, tu parles, il parle.", "我说，你说，他说。"),
        ("Nous parlons, vous parlez.", "我们说，你们说。"),
        ("Ils parlent français.", "他们说法语。"),
    ]),
    "grammer/level3/claire-2.mp4": ("形容词的位置与配合", "claire", "0x1d5bc4", [
        ("un petit garçon", "一个小男孩"),
        ("une petite fille", "一个小女孩"),
        ("une voiture rouge", "一辆红色的汽车"),
    ]),
    "grammer/level3/wang-1.mp4": ("-er 动词变位口诀", "wang", "0x7a4fd6", [
        ("J'aime, tu aimes, il aime.", "我爱，你爱，他爱。"),
        ("Nous aimons, vous aimez, ils aiment.", "我们爱，你们爱，他们爱。"),
        ("Tu habites à Paris ?", "你住在巴黎吗？"),
    ]),
    "grammer/level3/wang-2.mp4": ("形容词阴阳性变化", "wang", "0x7a4fd6", [
        ("grand, grande", "高大的（阳性、阴性）"),
        ("heureux, heureuse", "幸福的（阳性、阴性）"),
        ("beau, belle", "美丽的（阳性、阴性）"),
    ]),
    "grammer/level4/claire-1.mp4": ("最近将来时 aller + 动词原形", "claire", "0x1d5bc4", [
        ("Je vais manger.", "我就要吃饭了。"),
        ("Il va pleuvoir.", "快要下雨了。"),
        ("Nous allons partir.", "我们就要出发了。"),
    ]),
    "grammer/level4/claire-2.mp4": ("复合过去时 passé composé", "claire", "0x1d5bc4", [
        ("J'ai mangé une pomme.", "我吃了一个苹果。"),
        ("Elle est allée à Paris.", "她去了巴黎。"),
        ("Nous avons fini.", "我们做完了。"),
    ]),
    "grammer/level4/wang-1.mp4": ("用法语说“将要”", "wang", "0x7a4fd6", [
        ("Je vais voir un film.", "我要去看电影。"),
        ("Tu vas travailler demain ?", "你明天要上班吗？"),
        ("Ils vont arriver ce soir.", "他们今晚就到。"),
    ]),
    "grammer/level4/wang-2.mp4": ("être 还是 avoir 作助动词", "wang", "0x7a4fd6", [
        ("J'ai parlé.", "我说过了。"),
        ("Je suis venu.", "我来了。"),
        ("Elle est partie.", "她走了。"),
    ]),
}


def need_tools():
    if shutil.which("ffmpeg") is None and os.geteuid() == 0 and shutil.which("apt-get"):
        subprocess.run(["apt-get", "install", "-y", "ffmpeg"], check=True)
    for tool in ("ffmpeg", "espeak-ng"):
        if shutil.which(tool) is None:
            sys.exit("make_videos: %s is missing (apt-get install ffmpeg espeak-ng)" % tool)
    found = subprocess.run(["fc-list", FONT], capture_output=True, text=True).stdout
    if "CJK SC" not in found:
        sys.exit("make_videos: the font %s is missing (apt-get install fonts-noto-cjk)" % FONT)


def speak(text, path):
    """French speech of one sentence as mono 16-bit WAV at RATE."""
    raw = path + ".raw.wav"
    subprocess.run(["espeak-ng", "-v", "fr", "-s", "140", "-w", raw, text], check=True)
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", raw, "-ac", "1", "-ar", str(RATE),
                    "-c:a", "pcm_s16le", "-fflags", "+bitexact", "-map_metadata", "-1", path], check=True)
    os.remove(raw)


def build_sound(sentences, work):
    """One WAV: silence under the title card, then each sentence and a pause; returns the
    path and each sentence's (start, end) in seconds."""
    frames = bytearray()
    silence = lambda seconds: b"\x00\x00" * int(round(seconds * RATE))
    frames += silence(TITLE_SECONDS)
    times = []
    for i, (french, _) in enumerate(sentences):
        part = os.path.join(work, "s%d.wav" % i)
        speak(french, part)
        with wave.open(part, "rb") as w:
            data = w.readframes(w.getnframes())
        start = len(frames) / 2 / RATE
        frames += data
        end = len(frames) / 2 / RATE
        times.append((start, end))
        frames += silence(PAUSE_SECONDS)
    out = os.path.join(work, "all.wav")
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return out, times


def text_file(work, name, text):
    """drawtext reads its text from a file, so no quoting of the sentence is needed."""
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def escape(path):
    """A path inside a quoted filter option."""
    return path.replace("\\", "\\\\").replace(":", "\\:").replace("'", "\\'")


def make_video(name, spec, out_path, work):
    title, teacher, colour, sentences = spec
    sound, times = build_sound(sentences, work)
    total = times[-1][1] + PAUSE_SECONDS
    w, h = SIZE
    filters = []

    def draw(textfile, font, size, colour_, y, enable):
        filters.append(
            "drawtext=font='%s':textfile='%s':fontsize=%d:fontcolor=%s:x=(w-text_w)/2:y=%s:enable='%s'"
            % (font, escape(textfile), size, colour_, y, enable))

    # Title card, then a small title line at the top while the sentences run.
    title_file = text_file(work, "title.txt", title)
    draw(title_file, FONT, 40, "white", "h/2-60", "lt(t,%.3f)" % TITLE_SECONDS)
    caption = TEACHERS.get(teacher, "Parlino 法语入门")
    draw(text_file(work, "teacher.txt", caption), FONT, 24, "0xdde6ff", "h/2+10", "lt(t,%.3f)" % TITLE_SECONDS)
    draw(title_file, FONT, 20, "0xdde6ff", "24", "gte(t,%.3f)" % TITLE_SECONDS)
    for i, ((french, chinese), (start, end)) in enumerate(zip(sentences, times)):
        # Each subtitle stays from its sentence's start until the next one begins.
        until = times[i + 1][0] if i + 1 < len(times) else total
        enable = "between(t,%.3f,%.3f)" % (start, until - 0.001)
        draw(text_file(work, "fr%d.txt" % i, french), FONT, 34, "white", "h/2-40", enable)
        draw(text_file(work, "cn%d.txt" % i, chinese), FONT, 24, "0xffe08a", "h/2+20", enable)
    # A thin bar that fills as the video runs, so frames differ from second to second.
    bar = "[bg];[2:v][bg]scale2ref=w=iw:h=6[bar][bg2];[bg2][bar]overlay=x='-w+W*t/%.3f':y=H-6:eval=frame" % total
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    tmp = out_path + ".part.mp4"
    subprocess.run([
        "ffmpeg", "-v", "error", "-y",
        "-f", "lavfi", "-i", "color=c=%s:s=%dx%d:r=%d:d=%.3f" % (colour, w, h, FPS, total),
        "-i", sound,
        "-f", "lavfi", "-i", "color=c=0xf0f4ff:s=%dx6:r=%d:d=%.3f" % (w, FPS, total),
        "-filter_complex", "[0:v]" + ",".join(filters) + bar + "[v]",
        "-map", "[v]", "-map", "1:a",
        "-c:v", "libx264", "-preset", "medium", "-crf", "30", "-tune", "stillimage",
        "-pix_fmt", "yuv420p", "-threads", "1", "-x264-params", "threads=1",
        "-c:a", "aac", "-b:a", "48k", "-ac", "1",
        "-t", "%.3f" % total, "-movflags", "+faststart",
        "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact", "-map_metadata", "-1",
        tmp], check=True)
    os.replace(tmp, out_path)
    return total


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--force", action="store_true", help="remake files that exist")
    parser.add_argument("--only", action="append", default=[], help="make only this name (repeatable)")
    args = parser.parse_args()
    need_tools()
    for name, spec in VIDEOS.items():
        if args.only and name not in args.only:
            continue
        short = len(name) <= 20
        out = os.path.join(PACKAGE if short else CLOUD, *name.split("/"))
        if os.path.exists(out) and not args.force:
            continue
        with tempfile.TemporaryDirectory() as work:
            seconds = make_video(name, spec, out, work)
        print("%s  %.1f s  %d KB  %s" % ("package" if short else "cloud  ", seconds,
                                          os.path.getsize(out) // 1024, name))


if __name__ == "__main__":
    main()
