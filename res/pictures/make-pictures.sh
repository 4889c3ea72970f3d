#!/bin/sh
# Redraws the program's icons and banners into this folder, one PNG per
# resource id. The PNGs are committed, so the build never needs ImageMagick;
# run this only after changing a picture here.
#
# Icons are drawn at several times their size and scaled down with a box
# filter, so every edge is anti-aliased by its exact pixel coverage and stays
# crisp at 32 x 32 and 48 x 48.
set -eu
cd "$(dirname "$0")"

ACCENT='#046ef7'
# The version on the bottom banner is the one project(VERSION) in CMake sets;
# redraw the pictures after changing it there.
VERSION=$(sed -n 's/^project(Pennant VERSION \([0-9.]*\).*/\1/p' ../../CMakeLists.txt)

font_file() { # family, style: the first installed file of that face
    file=$(fc-list ":family=$1:style=$2" file | sed -n '1s/: *$//p')
    if [ -z "$file" ]; then
        echo "make-pictures: font '$1' ($2) is not installed" >&2
        exit 1
    fi
    printf '%s\n' "$file"
}
CJK=$(font_file 'WenQuanYi Micro Hei' Regular)
LATIN=$(font_file 'DejaVu Sans Condensed' Bold)

# No dates or comments in the files, so that redrawing an unchanged picture
# gives the same bytes and git sees no change.
BARE='png:exclude-chunks=date,time,tEXt,zTXt,iTXt'

# Form icons: 32 x 32, drawn on a 128 x 128 canvas (4 canvas units a pixel).
# A rounded square in the group's colour, lighter at the top, with a white
# glyph on it.
icon() { # id, top colour, bottom colour, drawing options for the glyph
    id=$1 top=$2 bottom=$3
    shift 3
    convert -size 128x128 "gradient:$top-$bottom" -alpha set \
        \( -size 128x128 xc:none -fill white \
           -draw 'roundrectangle 3.5,3.5 123.5,123.5 22,22' \) \
        -compose DstIn -composite -compose Over \
        -fill white -stroke none "$@" \
        -filter box -resize 32x32 \
        -strip -define "$BARE" "PNG32:$id.png"
}

# An icon whose glyph is a few letters, centred.
letter_icon() { # id, top colour, bottom colour, canvas point size, text
    icon "$1" "$2" "$3" -font "$LATIN" -pointsize "$4" -gravity center \
        -annotate +0+2 "$5" +gravity
}

PROCESS_TOP='#4a97fa' PROCESS_BOTTOM='#0559cc'
MODULE_TOP='#9d6be0' MODULE_BOTTOM='#6633b3'
FILE_TOP='#f9a640' FILE_BOTTOM='#dc720a'
REGISTRY_TOP='#33bdb1' REGISTRY_BOTTOM='#0c857b'
NETWORK_TOP='#52c45f' NETWORK_BOTTOM='#23913a'
OTHER_TOP='#8497b0' OTHER_BOTTOM='#4f6079'

# A stroked arc as path data, from one angle to another (degrees, clockwise
# from three o'clock). ImageMagick strokes a long open arc as if it were
# closed, so the arc is cut into short pieces whose closing chords stay
# hidden inside the stroke.
arc() { # centre x, centre y, radius, from, to
    awk -v x="$1" -v y="$2" -v r="$3" -v from="$4" -v to="$5" 'BEGIN {
        k = atan2(0, -1) / 180
        for (a = from; a < to; a += 20) {
            b = (a + 20 < to) ? a + 20 : to
            printf "M %.1f,%.1f A %s,%s 0 0 1 %.1f,%.1f ", \
                x + r * cos(a * k), y + r * sin(a * k), r, r, \
                x + r * cos(b * k), y + r * sin(b * k)
        }
    }'
}

# 204 create process: a plus.
icon 204 "$PROCESS_TOP" "$PROCESS_BOTTOM" \
    -draw 'roundrectangle 30,56 98,72 4,4' \
    -draw 'roundrectangle 56,30 72,98 4,4'

# 205 open process: an open padlock, for gaining access to a process.
icon 205 "$PROCESS_TOP" "$PROCESS_BOTTOM" \
    -draw 'roundrectangle 34,60 94,104 8,8' \
    -fill none -stroke white -strokewidth 11 \
    -draw 'path "M 46,62 V 42 A 18,18 0 0 1 82,42 V 46"' \
    -fill "$PROCESS_BOTTOM" -stroke none \
    -draw 'circle 64,78 64,85' -draw 'rectangle 61,80 67,94'

# 206 destroy process: a cross.
icon 206 "$PROCESS_TOP" "$PROCESS_BOTTOM" \
    -fill none -stroke white -strokewidth 16 -draw 'stroke-linecap round' \
    -draw 'line 40,40 88,88' -draw 'line 88,40 40,88'

# 207 scan and kill process: a target in the cross hairs.
icon 207 "$PROCESS_TOP" "$PROCESS_BOTTOM" \
    -fill none -stroke white -strokewidth 9 \
    -draw 'circle 64,64 64,90' \
    -draw 'line 64,24 64,48' -draw 'line 64,80 64,104' \
    -draw 'line 24,64 48,64' -draw 'line 80,64 104,64' \
    -fill white -stroke none -draw 'circle 64,64 64,71'

# 208 start process: a play triangle.
icon 208 "$PROCESS_TOP" "$PROCESS_BOTTOM" \
    -stroke white -strokewidth 8 -draw 'stroke-linejoin round' \
    -draw 'polygon 46,34 96,64 46,94'

# 210 library module and 209 driver: the file kinds they load.
letter_icon 210 "$MODULE_TOP" "$MODULE_BOTTOM" 50 DLL
letter_icon 209 "$MODULE_TOP" "$MODULE_BOTTOM" 50 SYS

# 157 file: a page with a folded corner and two lines of text.
icon 157 "$FILE_TOP" "$FILE_BOTTOM" \
    -fill none -stroke white -strokewidth 8 -draw 'stroke-linejoin round' \
    -draw 'polygon 36,24 74,24 92,42 92,104 36,104' \
    -draw 'polygon 74,26 74,42 90,42' \
    -draw 'line 50,66 78,66' -draw 'line 50,84 78,84'

# 158 registry.
letter_icon 158 "$REGISTRY_TOP" "$REGISTRY_BOTTOM" 50 REG

# 143 network connection: traffic both ways.
icon 143 "$NETWORK_TOP" "$NETWORK_BOTTOM" \
    -draw 'rectangle 28,43 80,53' -draw 'polygon 78,32 102,48 78,64' \
    -draw 'rectangle 48,75 100,85' -draw 'polygon 50,64 26,80 50,96'

# 142 HTTP and 141 DNS.
letter_icon 142 "$NETWORK_TOP" "$NETWORK_BOTTOM" 42 HTTP
letter_icon 141 "$NETWORK_TOP" "$NETWORK_BOTTOM" 50 DNS

# 146 callback check: a check mark inside an arrow that comes back round.
icon 146 "$OTHER_TOP" "$OTHER_BOTTOM" \
    -fill none -stroke white -strokewidth 8 -draw "path '$(arc 64 64 34 10 290)'" \
    -fill white -stroke none -draw 'polygon 89,37 67,43 76,18' \
    -fill none -stroke white -strokewidth 11 \
    -draw 'stroke-linecap round' \
    -draw 'line 47,66 59,78' -draw 'line 59,78 81,52'

# 148 is in the table but no navigation item shows it: the program's pennant.
icon 148 "$OTHER_TOP" "$OTHER_BOTTOM" \
    -draw 'polygon 46,30 98,47 46,64' \
    -stroke white -strokewidth 8 -draw 'stroke-linecap round' \
    -draw 'line 42,28 42,102'

# 145 remote thread: an arrow from outside into another process.
icon 145 "$OTHER_TOP" "$OTHER_BOTTOM" \
    -fill none -stroke white -strokewidth 8 \
    -draw 'roundrectangle 60,32 100,96 6,6' \
    -fill white -stroke none \
    -draw 'rectangle 24,59 66,69' -draw 'polygon 62,46 86,64 62,82'

# 156 window: a frame with a title bar.
icon 156 "$OTHER_TOP" "$OTHER_BOTTOM" \
    -fill none -stroke white -strokewidth 8 \
    -draw 'roundrectangle 28,32 100,96 6,6' \
    -fill white -stroke none -draw 'rectangle 28,32 100,52'

# 105 program icon: 48 x 48, drawn on a 384 x 384 canvas (8 units a pixel),
# the accent-coloured pennant on a darker pole, on a transparent ground.
convert -size 384x384 xc:none \
    -fill "$ACCENT" -draw 'polygon 120,44 360,132 120,220' \
    -fill '#0b3f86' -draw 'roundrectangle 96,40 128,368 12,12' \
    -draw 'circle 112,36 112,60' \
    -filter box -resize 48x48 \
        -strip -define "$BARE" PNG32:105.png

# Banners: the accent blue, darker on the left, calm enough to carry
# white text. 201 runs along the top of the main window, 202 along its
# bottom edge.
banner() { # id, height, drawing options
    id=$1 height=$2
    shift 2
    convert -size "${height}x845" 'gradient:#2a86fa-#0350b8' -rotate 90 \
        "$@" -alpha off \
        -strip -define "$BARE" -type TrueColor "PNG24:$id.png"
}

# The title sits above the bottom few rows, which the window may cover.
banner 201 84 \
    -fill '#ffffff22' -draw 'polygon 560,0 845,0 845,84 700,84' \
    -fill '#ffffff14' -draw 'polygon 470,0 560,0 700,84 610,84' \
    -fill white -draw 'polygon 31,15 70,28 31,41' \
    -draw 'roundrectangle 26,13 31,64 2,2' \
    -font "$CJK" -pointsize 32 -annotate +88+52 'Tessel 规则生成器'

banner 202 30 \
    -fill '#ffffff22' -draw 'polygon 560,0 845,0 845,30 612,30' \
    -fill '#e2e8f0' -font "$CJK" -pointsize 12 -gravity east \
    -annotate +14+0 "Pennant $VERSION"
