# limit: 240
# A 3D object built in the 3D scene editor: on a new page's vector layer, the object panel's
# Object > Add > 3D Perspective... opens the editor; Ctrl+B adds a box, Ctrl+F reads a cube model
# from an .obj file; Space and a drag turn the camera (the 3D area changes); "2" and a drag move the
# box. OK puts the line art on the page, centred on the view, the canvas away from it unchanged;
# Ctrl+Z gives the page back exactly and Ctrl+Y the scene again. Saved and reopened, the page
# shows the scene as it was left, and a double click on its row opens it in the editor again.
e2e_write_tool_window_config
e2e_place_layer_and_object_windows
model="$(dirname "$E2E_LIB")/../data/scene3d/blender_cube.obj"
saved="$E2E_WORK/scene3d.wqm"

button_y=$((340 - 19 - 22 + 11))
vector_x=$((60 + 10))

# The editor's window, and the top of its client area below the menu bar, from the checker that
# fills the 3D area above the fitted scene.
find_editor() {
  editor=$(e2e_find_window '^Camera Op') || return 1
  eval "$(xdotool getwindowgeometry --shell "$editor")"
  ex=$X ey=$Y
  local shot top i
  for i in $(seq 1 40); do
    shot=$(e2e_shot editor)
    top=$(e2e_py bbox "$shot" $((ex + 2)) "$ey" 20 80 --is d0d0d0 --is e8e8e8)
    [ "$top" != none ] && break
    sleep 0.25
  done
  [ "$top" != none ] || fail "no 3D area in the editor" || return 1
  client=$(echo "$top" | cut -d' ' -f2)
}
# The 3D area on the screen (485 x 467 at the client's origin).
area() { echo "$ex" "$client" 485 467; }
area_changed() { [ "$(e2e_py diff "$1" "$2" $(area) | cut -d' ' -f1)" != 0 ]; }
area_changed_from() { area_changed "$2" "$1"; }

e2e_start || return 1
layers=$(e2e_find_window '^(Layer|レイヤー)$') || return 1
e2e_new_page || return 1
read -r ccx ccy <<<"$(e2e_page_centre)"
e2e_click_in "$layers" "$vector_x" "$button_y"
before=$(e2e_shot_settled before $E2E_CANVAS)

objects=$(e2e_find_window '^Layer Information') || return 1
xdotool windowfocus --sync "$objects"
sleep 0.3
xdotool key --clearmodifiers alt+o
sleep 0.4
xdotool key a
sleep 0.4
# The item's accelerator: "D" in the Japanese layout ("3Dパース(&D)"), "3" in the English one.
xdotool key d
sleep 1
xdotool search --onlyvisible --name '^Camera Op' >/dev/null 2>&1 || xdotool key 3
find_editor || return 1
xdotool windowfocus --sync "$editor"
sleep 0.3

stage=$(e2e_shot stage)
xdotool key ctrl+b
boxed=$(e2e_shot_when boxed area_changed_from "$stage")
area_changed "$stage" "$boxed" || fail "Ctrl+B drew no box" || return 1
xdotool key ctrl+f
e2e_enter_path '^(Open|開く|打开)' "$model" || return 1
xdotool windowfocus --sync "$editor"
modelled=$(e2e_shot_when modelled area_changed_from "$boxed")
area_changed "$boxed" "$modelled" || fail "the model added nothing to the 3D area" || return 1
[ "$(xdotool getwindowname "$editor")" = "Camera Op: Space+Drag to Rotate, Space+RightDrag to Move, Space+Ctrl+Up/Down Drag to Zoom" ] ||
  fail "the editor is titled $(xdotool getwindowname "$editor")" || return 1

# Space held, a drag turns the camera.
cx=$((ex + 240)) cy=$((client + 233))
xdotool keydown space
sleep 0.2
e2e_drag "$cx" "$cy" $((cx + 60)) "$cy"
xdotool keyup space
turned=$(e2e_shot_when turned area_changed_from "$modelled")
area_changed "$modelled" "$turned" || fail "Space and a drag left the 3D area as it was" || return 1
# The object list's second row is the box (the newest object is on top); "2" picks the move tool.
e2e_click_in "$editor" $((485 + 80)) $((client - ey + 153 + 60))
sleep 0.3
xdotool key 2
sleep 0.3
moved_from=$(e2e_shot moved_from)
e2e_drag "$cx" "$cy" $((cx + 40)) "$cy"
moved=$(e2e_shot_when moved area_changed_from "$moved_from")
area_changed "$moved_from" "$moved" || fail "the move tool moved nothing" || return 1
[ "$(xdotool getwindowname "$editor")" = "Object Op: Drag to move horizontal, RightDrag to move vertical" ] ||
  fail "with the move tool the editor is titled $(xdotool getwindowname "$editor")" || return 1

# The page draws its active solid with more lines, and a page read from its file has its newest
# solid active: the cube is made active again before OK, so the two pages can be compared.
e2e_click_in "$editor" $((485 + 80)) $((client - ey + 153 + 20))
sleep 0.3
# OK sits at (108, 4) of the 34-pixel panel at the foot of the side panel, 85 x 25.
e2e_click_in "$editor" $((485 + 150)) $((client - ey + 467 - 34 + 16))
e2e_wait_gone '^(Camera Op|Object Op)' || return 1
xdotool windowfocus --sync "$E2E_WINDOW"
canvas_changed() { [ "$(e2e_py diff "$before" "$1" $E2E_CANVAS | cut -d' ' -f1)" != 0 ]; }
e2e_shot_when drawn canvas_changed >/dev/null
drawn=$(e2e_shot_settled drawn $E2E_CANVAS)
read -r changed box <<<"$(e2e_py diff "$before" "$drawn" $E2E_CANVAS)"
[ "$changed" != 0 ] || fail "OK put nothing on the page" || return 1
read -r bx by bw bh <<<"$box"
# The 640 x 480 box is centred on the view: what changed lies around the canvas centre, and the
# scene's lines (the new-object green) lie inside the box's handles.
set -- $E2E_CANVAS
mx=$(($1 + $3 / 2)) my=$(($2 + $4 / 2))
[ "$bx" -lt "$mx" ] && [ $((bx + bw)) -gt "$mx" ] && [ "$by" -lt "$my" ] && [ $((by + bh)) -gt "$my" ] ||
  fail "the scene ($box) is not around the view centre $mx,$my" || return 1
[ $((bw * 3)) -le $((bh * 4 + 16)) ] || fail "the scene ($box) is wider than its 640 x 480 box" || return 1
[ "$(e2e_py bbox "$drawn" $box --is 40ff40)" != none ] || fail "no green line art in the scene" || return 1
# Inside the handles: the scene itself, compared after Ctrl+Y and after reopening.
inner="$((bx + 6)) $((by + 6)) $((bw - 12)) $((bh - 12))"

e2e_key ctrl+z
read -r changed box <<<"$(e2e_py diff "$before" "$(e2e_shot_matching "$before" undone $E2E_CANVAS)" $E2E_CANVAS)"
[ "$changed" = 0 ] || fail "after Ctrl+Z $changed pixels differ from the page before, in $box" || return 1
e2e_key ctrl+y
read -r changed box <<<"$(e2e_py diff "$drawn" "$(e2e_shot_matching "$drawn" redone $inner)" $inner)"
[ "$changed" = 0 ] || fail "after Ctrl+Y $changed pixels differ from the scene put down, in $box" || return 1

e2e_save_as "$saved" || return 1
e2e_quit_unsaved
e2e_start "$saved" || return 1
# The page is read at start: a few shots until the scene shows.
reopened=$(e2e_shot_matching "$drawn" reopened $inner)
read -r changed box <<<"$(e2e_py diff "$drawn" "$reopened" $inner)"
[ "$changed" = 0 ] || fail "reopened, $changed pixels differ from the scene left, in $box" || return 1
# The object's row, double-clicked, opens the editor on it.
objects=$(e2e_find_window '^Layer Information') || return 1
eval "$(xdotool getwindowgeometry --shell "$objects")"
xdotool mousemove --sync $((X + 120)) $((Y + 19 + 20)) click --repeat 2 --delay 80 1
find_editor || return 1
e2e_click_in "$editor" $((485 + 150)) $((client - ey + 467 - 34 + 16))
e2e_wait_gone '^(Camera Op|Object Op)' || return 1
e2e_quit_unsaved
