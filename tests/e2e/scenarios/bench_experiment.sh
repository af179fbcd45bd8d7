# limit: 240
# The benchmark window's blank button, reached by the Japanese menu's accelerators (Alt+H, D, B)
# and clicked where it is laid out: its log is emptied and then shows the run's time, and a new
# 1024 x 32 document holds the rainbow. Saved as PNG, ImageMagick reads opaque red at (0, 0) and
# opaque cyan at (512, 0).
e2e_write_japanese_config
e2e_start || return 1
e2e_open_dev_bench || return 1
bench=$E2E_BENCH
memo() { echo $E2E_BENCH_MEMO; }
report=$(e2e_shot report)
[ "$(e2e_py ink "$report" $(memo))" != none ] || fail "the benchmark window shows no start-up report" || return 1
e2e_click_in "$bench" $((310 + 48)) $((360 + 12))
# The log changes from the report to the run's lines, which then hold still.
last=
for tries in $(seq 1 240); do
  shot=$(e2e_shot "run_$tries")
  if [ "$(e2e_py ink "$shot" $(memo))" != none ] &&
    [ "$(e2e_py diff "$report" "$shot" $(memo) | cut -d' ' -f1)" != 0 ] && [ -n "$last" ] &&
    [ "$(e2e_py diff "$last" "$shot" $(memo) | cut -d' ' -f1)" = 0 ]; then
    break
  fi
  last=$shot
  sleep 0.25
done
[ "$tries" -lt 240 ] || fail "the experiment printed nothing" || return 1
xdotool key Escape
e2e_wait_gone '^Dev Bench$' || return 1
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_save_as "$E2E_WORK/rainbow.png" || return 1
[ "$(identify -format '%w %h' "$E2E_WORK/rainbow.png")" = "1024 32" ] ||
  fail "the saved document is $(identify -format '%w x %h' "$E2E_WORK/rainbow.png")" || return 1
rgba() {
  convert "$E2E_WORK/rainbow.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)],%[fx:int(255*p{$1,$2}.a+0.5)]" info:
}
[ "$(rgba 0 0)" = "255,0,0,255" ] || fail "(0, 0) is $(rgba 0 0), not opaque red" || return 1
[ "$(rgba 512 0)" = "0,255,255,255" ] || fail "(512, 0) is $(rgba 512 0), not opaque cyan" || return 1
e2e_quit_unsaved
