#!/usr/bin/env bash
# The editing aids of the real program under a private X server, driven by real X input and
# read through the real clipboard: a keyword typed into the search row and two clicks of
# "搜 索" select exactly its second occurrence in the test text; clicking an example in the
# syntax tree shows its whole text in the hint view.
source "$(dirname "$0")/e2e_support.sh"

WORK=$(mktemp -d)
start_x_server
open_main_window

# Copies with ctrl+c until the clipboard holds exactly the bytes of file $1, up to 5 s.
copy_and_expect() {
    wait_for_clipboard_file 5 "$1" ctrl+c >/dev/null || fail "$2"
}

# The test text, pasted into its view (tab "欲测试文本" is the start tab).
printf '中文1中文2xyz' >"$WORK/text"
serve_selection clipboard "$WORK/text"
click_at 410 330
xdotool key ctrl+v

# The keyword typed into the keyword field, then two clicks of "搜 索".
click_at $((275 + 150)) $((236 + 9))
xdotool type --delay 120 '中文'
click_at $((475 + 30)) $((234 + 10))
click_at $((475 + 30)) $((234 + 10))

# A right click gives the test text the keyboard focus without moving its selection.
# Its menu opens as the button goes up; Esc closes it once it is open.
click_at 410 430 3
menu=$(wait_for_popup) || fail "no menu opened on a right click on the test text"
xdotool key Escape
wait_until_gone "$menu" quarvix || fail "Esc did not close the test text's menu"
printf '中文' >"$WORK/keyword"
copy_and_expect "$WORK/keyword" "the second click selects exactly the keyword"
xdotool key shift+Right
printf '中文2' >"$WORK/extended"
copy_and_expect "$WORK/extended" "the selection is the second occurrence"

# The syntax tree: rows of 18 pixels below the tree's frame. At start the examples root is
# open, so its third group "匹配字符串" is row 4; a double click opens it, and its fifth
# and sixth examples are rows 9 and 10.
row_y() { echo $((116 + 2 + 18 * $1 + 9)); }
xdotool mousemove --sync $((WX + 80)) $((WY + $(row_y 4)))
xdotool click --repeat 2 --delay 80 1

I=$'\xe3\x80\x80' # the ideographic space U+3000
HYPHENS=------------------------------------------------

# Shows the hint of the tree row $1 and checks it, whole, against file $2.
expect_hint() {
    click_at 80 "$(row_y "$1")"
    click_at $((231 + 180)) $((230 + 115))
    xdotool key ctrl+a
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
