#!/usr/bin/python3
"""Builds the user manual docs/manual.md into one HTML page.

    manual_html.py docs/manual.md OUTPUT.html

Needs Python-Markdown (Debian: python3-markdown).
"""
import sys

import markdown

STYLE = """
body { font-family: "Noto Serif CJK SC", "Noto Sans CJK SC", "WenQuanYi Micro Hei", serif;
       max-width: 52em; margin: 2em auto; padding: 0 1.5em; line-height: 1.75; color: #222; background: #fdfdfb; }
h1, h2 { font-family: "Noto Sans CJK SC", "WenQuanYi Micro Hei", sans-serif; }
h2 { border-bottom: 1px solid #ddd; padding-bottom: .2em; margin-top: 2em; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #ccc; padding: .3em .7em; text-align: left; vertical-align: top; }
th { background: #f0f0ec; }
code, pre { font-family: "Noto Sans Mono CJK SC", monospace; background: #f3f3ef; }
pre { padding: .8em 1em; overflow-x: auto; }
"""


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        body = markdown.markdown(f.read(), extensions=["tables", "fenced_code"])
    with open(target, "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE html>\n<html lang="zh-CN">\n<head>\n<meta charset="utf-8">\n'
                "<title>Penvox 使用手册</title>\n<style>" + STYLE + "</style>\n</head>\n<body>\n")
        f.write(body)
        f.write("\n</body>\n</html>\n")


if __name__ == "__main__":
    main()
