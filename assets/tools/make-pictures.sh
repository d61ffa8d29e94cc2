#!/usr/bin/env bash
# Draws the interface pictures under assets/: the shortcut buttons (pictures/NN.png),
# the default banner logo (logo/nuvexlogo2007.bmp) and the splash (splash/splash.png).
# Needs only the Debian packages imagemagick (with libmagickcore-6.q16-6-extra, which it
# recommends, for the Pango coder) and fonts-noto-cjk.
# Usage: assets/tools/make-pictures.sh   (run from anywhere; overwrites the pictures)
set -euo pipefail

ASSETS=$(cd "$(dirname "$0")/.." && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Text goes through Pango so that fontconfig picks the simplified-Chinese face of the
# CJK collection; ImageMagick's own font loader always takes the collection's first face.
FONT="Noto Sans CJK SC"
CAPTION_COLOR="#10257f"
CAPTION_HOVER="#0033cc"
# No time stamps or colour chunks: the same script gives the same files.
PNG_OPTS="-define png:exclude-chunks=date,time,bKGD,cHRM,gAMA"

command -v convert >/dev/null || { echo "ImageMagick (convert) is required" >&2; exit 1; }
[[ $(convert -list format) == *PANGO* ]] || { echo "ImageMagick lacks the Pango coder" >&2; exit 1; }
[[ $(fc-list "$FONT") ]] || { echo "fonts-noto-cjk is required" >&2; exit 1; }

mkdir -p "$ASSETS/pictures" "$ASSETS/logo" "$ASSETS/splash"

# text OUT SIZE_PX COLOR WEIGHT TEXT
# Pango 1.50 now and then aborts convert at exit, after the picture is written: retry.
text() {
    local try
    for try in 1 2 3 4 5; do
        rm -f "$1"
        if (convert -background none \
                pango:"<span font_desc='$FONT $4 $2px' foreground='$3'>$5</span>" \
                -trim +repage "$1") 2>"$TMP/text.err" && [[ -s $1 ]]; then
            return 0
        fi
    done
    cat "$TMP/text.err" >&2
    echo "could not render the text \"$5\"" >&2
    return 1
}

# Shortcut buttons: 96x96, a rounded tile with a white glyph (drawn at 4x, then
# reduced) above a caption.  Glyph coordinates are in the tile's 240x240 space.
S=272          # icon canvas at 4x (68 px final)
T=240          # tile size at 4x (60 px final)
O=16           # tile offset inside the canvas at 4x

SHEET="stroke white stroke-width 8 stroke-linejoin round fill white
       polygon 66,44 132,44 158,70 158,192 66,192"

glyph_income() { # $1 dark colour, $2 light colour
    cat <<EOF
$SHEET
stroke none fill $2 polygon 132,44 132,70 158,70
stroke $1 stroke-width 9 stroke-linecap round fill none
line 84,96 138,96  line 84,120 138,120  line 84,144 112,144
stroke white stroke-width 8 fill #ffcf40 circle 164,168 164,206
stroke $1 stroke-width 12 stroke-linecap round
line 164,150 164,186  line 146,168 182,168
EOF
}

glyph_cash() {
    cat <<EOF
stroke none fill rgba(255,255,255,0.55) roundrectangle 52,48 204,136 12,12
stroke none fill white roundrectangle 36,70 188,158 12,12
stroke $1 stroke-width 8 fill none circle 112,114 112,144
stroke none fill $1 font Noto-Sans-CJK-SC-Bold font-size 46 gravity center text -8,-7 '¥'
gravity northwest
stroke none fill $2 circle 58,92 58,98  circle 166,136 166,142
stroke white stroke-width 8 fill #ffcf40 circle 170,172 170,210
stroke $1 stroke-width 12 stroke-linecap round line 152,172 188,172
EOF
}

glyph_partner_expense() {
    cat <<EOF
$SHEET
stroke none fill $2 polygon 132,44 132,70 158,70
stroke $1 stroke-width 9 stroke-linecap round fill none
line 84,96 138,96  line 84,120 138,120  line 84,144 112,144
stroke white stroke-width 8 fill #ffcf40 circle 164,168 164,206
stroke $1 stroke-width 11 stroke-linecap round stroke-linejoin round fill none
line 146,168 180,168
polyline 166,154 182,168 166,182
EOF
}

glyph_partners() {
    cat <<EOF
stroke white stroke-width 6 stroke-linejoin round fill white
rectangle 62,48 136,194
rectangle 136,100 182,194
stroke none fill $1
rectangle 78,66 94,82    rectangle 104,66 120,82
rectangle 78,94 94,110   rectangle 104,94 120,110
rectangle 78,122 94,138  rectangle 104,122 120,138
rectangle 150,116 168,132  rectangle 150,144 168,160
rectangle 90,160 108,194
stroke white stroke-width 10 stroke-linecap round line 42,196 198,196
EOF
}

glyph_staff() {
    cat <<EOF
stroke none fill rgba(255,255,255,0.55)
circle 174,96 174,120
path 'M 132,188 C 134,144 212,144 214,188 Z'
stroke none fill white
circle 108,84 108,120
path 'M 44,196 C 46,128 170,128 172,196 Z'
fill $1 polygon 108,134 98,146 108,182 118,146
EOF
}

glyph_drafts() {
    cat <<EOF
stroke white stroke-width 8 stroke-linejoin round fill white
polygon 50,44 116,44 142,70 142,192 50,192
stroke none fill $2 polygon 116,44 116,70 142,70
stroke $1 stroke-width 9 stroke-linecap round fill none
line 68,96 122,96  line 68,120 110,120  line 68,144 96,144
push graphic-context
translate 164,118
rotate 40
stroke white stroke-width 6 stroke-linejoin round fill #ffcf40
rectangle -15,-62 15,38
fill #f6d8a8 polygon -15,38 15,38 0,70
stroke none fill #ff8a80 rectangle -13,-78 13,-64
fill $1 polygon -5,59 5,59 0,70
fill rgba(0,0,0,0.15) rectangle 3,-60 13,36
pop graphic-context
EOF
}

# icon NAME TOP BOTTOM DARK LIGHT -> $TMP/NAME.icon.png (68x68, tile with glyph)
icon() {
    local name=$1 top=$2 bottom=$3 dark=$4 light=$5
    local shape="roundrectangle $O,$O $((O + T - 1)),$((O + T - 1)) 48,48"
    convert -size ${S}x${S} xc:none -fill "rgba(10,40,90,0.45)" -draw "$shape" \
        -channel A -blur 0x7 +channel -roll +0+7 "$TMP/shadow.png"
    convert -size ${S}x${S} gradient:"$top-$bottom" \
        \( -size ${S}x${S} xc:black -fill white -draw "$shape" \) \
        -alpha off -compose CopyOpacity -composite "$TMP/tile.png"
    # soft gloss over the upper part of the tile, and a thin darker rim
    convert -size ${S}x${S} xc:none -fill "rgba(255,255,255,0.16)" \
        -draw "ellipse $((S / 2)),$((O - 40)) 200,130 0,360" \
        \( -size ${S}x${S} xc:black -fill white -draw "$shape" \) \
        -compose Dst_In -composite "$TMP/gloss.png"
    convert -size ${T}x${T} xc:none -draw "$(glyph_"$name" "$dark" "$light")" "$TMP/glyph.png"
    convert "$TMP/shadow.png" "$TMP/tile.png" -composite "$TMP/gloss.png" -composite \
        -fill none -stroke "$dark" -strokewidth 3 -draw "$shape" \
        "$TMP/glyph.png" -geometry +$O+$O -composite \
        -filter Lanczos -resize 68x68 "$TMP/$name.icon.png"
}

# button NAME CAPTION NORMAL HOVER GREYED
button() {
    local name=$1 caption=$2 n=$3 h=$4 g=$5 p="$ASSETS/pictures"
    text "$TMP/cap.png" 13 "$CAPTION_COLOR" normal "$caption"
    text "$TMP/caph.png" 13 "$CAPTION_HOVER" normal "$caption"
    convert -size 96x96 xc:none "$TMP/$name.icon.png" -geometry +14+2 -composite \
        "$TMP/cap.png" -gravity north -geometry +0+74 -composite \
        -depth 8 -define png:color-type=6 $PNG_OPTS "$p/$n.png"
    # hover: brighter tile inside a golden glow ring
    local ring="roundrectangle 15,3 80,68 14,14"
    convert -size 96x96 xc:none -fill none -stroke "rgba(255,186,40,0.9)" -strokewidth 5 \
        -draw "$ring" -channel A -blur 0x2.2 +channel \
        -stroke "#f5a623" -strokewidth 1.6 -draw "$ring" "$TMP/ring.png"
    convert -size 96x96 xc:none "$TMP/ring.png" -composite \
        \( "$TMP/$name.icon.png" -modulate 114,112 \) -geometry +14+2 -composite \
        "$TMP/caph.png" -gravity north -geometry +0+74 -composite \
        -depth 8 -define png:color-type=6 $PNG_OPTS "$p/$h.png"
    # greyed: desaturated, lighter and faded
    convert "$p/$n.png" -modulate 118,0 -channel A -evaluate multiply 0.5 +channel \
        -depth 8 -define png:color-type=6 $PNG_OPTS "$p/$g.png"
}

icon income           "#5fd07c" "#22984a" "#1b7a3b" "#c9efd4"
icon cash             "#ffbd5c" "#ee7a16" "#b85a0c" "#ffe2bf"
icon partner_expense  "#f68a7e" "#d2413a" "#a52c27" "#fbd3cf"
icon partners         "#67b2f7" "#2c6fd1" "#1d4fa0" "#cfe4fb"
icon staff            "#4fd6c9" "#139289" "#0c6f68" "#c8f1ed"
icon drafts           "#b09af4" "#6a51c8" "#4f3aa3" "#e2daff"

button income          "收入单"   12 13 63
button cash            "现金支出" 20 21 64
button partner_expense "往来支出" 26 27 65
button partners        "往来单位" 14 15 67
button staff           "内部职员" 6 7 68
button drafts          "草稿"     4 5 66

# One period of a sine band, as a filled outline: ImageMagick 6 strokes wide Bezier
# paths with artefacts, so the band's two edges are computed here instead.
# wave Y0 -> MVG of a sine band from x=50 to 206 (one period), thickness 17, round ends
wave() {
    awk -v y0="$1" 'BEGIN {
        x0 = 50; len = 156; amp = 14; r = 8.5; n = 48; pi = 3.14159265
        for (i = 0; i <= n; i++) {
            x = x0 + len * i / n; k = 2 * pi / len
            y = y0 - amp * sin(k * (x - x0)); d = -amp * k * cos(k * (x - x0))
            l = sqrt(1 + d * d); nx = -d / l; ny = 1 / l
            top[i] = sprintf("%.2f,%.2f", x - nx * r, y - ny * r)
            bot[i] = sprintf("%.2f,%.2f", x + nx * r, y + ny * r)
        }
        s = "polygon"
        for (i = 0; i <= n; i++) s = s " " top[i]
        for (i = n; i >= 0; i--) s = s " " bot[i]
        printf "%s circle %d,%d %d,%.1f circle %d,%d %d,%.1f\n", s, x0, y0, x0, y0 + r, x0 + len, y0, x0 + len, y0 + r
    }'
}

# Emblem shared by the logo and the splash: a blue rounded square with three white
# "running water" lines and a gold coin.  emblem OUT SIZE_PX
emblem() {
    local out=$1 size=$2
    local shape="roundrectangle 8,8 247,247 52,52"
    convert -size 256x256 gradient:"#4fa3f0-#1b56b8" \
        \( -size 256x256 xc:black -fill white -draw "$shape" \) \
        -alpha off -compose CopyOpacity -composite \
        -compose Over -fill none -stroke "#164a9e" -strokewidth 4 -draw "$shape" \
        -stroke none -fill "#fefefe" -draw "$(wave 112)" \
        -fill "#d3e6fb" -draw "$(wave 154)" \
        -fill "#a6caf3" -draw "$(wave 196)" \
        -draw "stroke #fefefe stroke-width 7 fill #ffcc33 circle 186,66 186,94
               stroke #d99a00 stroke-width 6 line 186,55 186,77" \
        -filter Lanczos -resize ${size}x${size} "$out"
}

# Default banner logo: 125x55 BMP on plain white, which the banner may key out.
# Nothing inside the picture is pure white, so keying removes only the background.
emblem "$TMP/emblem-logo.png" 33
convert "$TMP/emblem-logo.png" -depth 8 -fill "#fefefe" -opaque white "$TMP/emblem-logo.png"
text "$TMP/word.png" 21 "#1b4fa8" bold "Ledgora"
text "$TMP/sub.png" 11 "#4a6a9a" normal "现金流水帐"
convert "$TMP/word.png" -depth 8 -fill "#fefefe" -opaque white "$TMP/word.png"
convert -size 125x55 xc:white \
    "$TMP/emblem-logo.png" -geometry +2+11 -composite \
    "$TMP/word.png" -geometry +39+9 -composite \
    "$TMP/sub.png" -geometry +40+37 -composite \
    -background white -alpha remove -alpha off -type TrueColor "BMP3:$ASSETS/logo/nuvexlogo2007.bmp"

# Splash 448x300: light-blue gradient, the top-right corner and the bottom 24 px
# stay plain for the version label and the status line drawn by the program.
emblem "$TMP/emblem-splash.png" 92
text "$TMP/splash-word.png" 58 "#17439a" bold "Ledgora"
text "$TMP/splash-sub.png" 24 "#3a5f96" normal "流 水 帐"
text "$TMP/splash-tag.png" 12 "#5b7aa6" normal "小企业现金与往来记帐"
convert -size 300x448 gradient:"#ffffff-#cfe6fa" -rotate 90 -flop "$TMP/bg.png"
convert -size 448x300 gradient:"#f4faff-#d6eafb" "$TMP/bg.png" -compose Multiply -composite \
    \( -size 448x300 xc:none -fill "rgba(255,255,255,0.35)" \
       -draw "ellipse 150,300 300,110 180,360" -draw "ellipse 330,330 260,90 180,360" \) \
    -compose Over -composite \
    -fill "#bcd8f2" -draw "rectangle 0,275 447,275" \
    -fill "#e9f3fc" -draw "rectangle 0,276 447,299" \
    \( "$TMP/emblem-splash.png" -channel A -evaluate multiply 0.92 +channel \) \
    -geometry +40+96 -composite \
    "$TMP/splash-word.png" -geometry +152+94 -composite \
    "$TMP/splash-sub.png" -geometry +156+172 -composite \
    -fill "#9cc3ea" -draw "rectangle 156,208 400,209" \
    "$TMP/splash-tag.png" -geometry +156+218 -composite \
    -alpha off -depth 8 -define png:color-type=2 $PNG_OPTS "$ASSETS/splash/splash.png"

echo "pictures written under $ASSETS"
