#!/usr/bin/env bash
# The editing aids of the real program under a private X server, driven by real X input and
# read through the real clipboard: a keyword typed into the search row and two clicks of
# "搜 索" select exactly its second occurrence in the test text; clicking an example in the
# syntax tree shows its whole text in the hint view.
source "$(dirname "$0")/e2e_support.sh"

WORK=$(mktemp -d)
start_x_server
open_main_window

# Puts a sentinel on the clipboard, runs the copy keys, and waits up to 5 s for the
# clipboard to hold exactly the bytes of file $1.
copy_and_expect() {
    local expected=$1 what=$2
    printf 'nothing copied yet' | xclip -selection clipboard -i
    sleep 0.2
    xdotool key ctrl+c
    for _ in $(seq 50); do
        xclip -selection clipboard -o >"$WORK/got" 2>/dev/null || true
        cmp -s "$WORK/got" "$expected" && return 0
        sleep 0.1
    done
    echo "expected:" >&2
    od -c "$expected" | head -20 >&2
    echo "got:" >&2
    od -c "$WORK/got" | head -20 >&2
    fail "$what"
}

# The test text, pasted into its view (tab "欲测试文本" is the start tab).
printf '中文1中文2xyz' | xclip -selection clipboard -i
click_at 410 330
xdotool key ctrl+v
sleep 0.3

# The keyword typed into the keyword field, then two clicks of "搜 索".
click_at $((275 + 150)) $((236 + 9))
xdotool type --delay 120 '中文'
sleep 0.3
click_at $((475 + 30)) $((234 + 10))
click_at $((475 + 30)) $((234 + 10))

# A right click gives the test text the keyboard focus without moving its selection.
click_at 410 430 3
xdotool key Escape
sleep 0.3
printf '中文' >"$WORK/keyword"
copy_and_expect "$WORK/keyword" "the second click selects exactly the keyword"
xdotool key shift+Right
sleep 0.2
printf '中文2' >"$WORK/extended"
copy_and_expect "$WORK/extended" "the selection is the second occurrence"

# The syntax tree: rows of 18 pixels below the tree's frame. At start the examples root is
# open, so its third group "匹配字符串" is row 4; a double click opens it, and its fifth
# and sixth examples are rows 9 and 10.
row_y() { echo $((116 + 2 + 18 * $1 + 9)); }
xdotool mousemove $((WX + 80)) $((WY + $(row_y 4)))
sleep 0.2
xdotool click --repeat 2 --delay 80 1
sleep 0.5

I=$'\xe3\x80\x80' # the ideographic space U+3000
HYPHENS=------------------------------------------------

# Shows the hint of the tree row $1 and checks it, whole, against file $2.
expect_hint() {
    click_at 80 "$(row_y "$1")"
    click_at $((231 + 180)) $((230 + 115))
    xdotool key ctrl+a
    sleep 0.2
    copy_and_expect "$2" "hint of tree row $1"
}

printf '%s' "$(printf '%s\n' '匹配特定字符串' "$HYPHENS" \
    "^[A-Za-z]+\$$I$I//匹配由26个英文字母组成的字符串" \
    "^[A-Z]+\$$I$I//匹配由26个英文字母的大写组成的字符串" \
    "^[a-z]+\$$I$I//匹配由26个英文字母的小写组成的字符串" \
    "^[A-Za-z0-9]+\$$I$I//匹配由数字和26个英文字母组成的字符串" \
    "^\\w+\$$I$I//匹配由数字、26个英文字母或者下划线组成的字符串" \
    '评注：最基本也是最常用的一些表达式')" >"$WORK/strings"
expect_hint 9 "$WORK/strings"

# The multi-line example ends with a line break of its own.
printf '%s\n' '匹配多行文本' "$HYPHENS" '开始关键字([\s\S]*?)结束关键字' '----应用实例：-----------------' \
    ' <table>' '  <tr>' '   <td>单元格1</td><td>单元格2</td>' '  </tr>' '  <tr>' \
    '   <td>单元格3</td><td>单元格4</td>' '  </tr>' ' </table>' '正则表达式.创建 (“<tr>([\s\S]*?)</tr>”)' \
    >"$WORK/multiline"
expect_hint 10 "$WORK/multiline"

rm -rf "$WORK"
echo "PASS"
