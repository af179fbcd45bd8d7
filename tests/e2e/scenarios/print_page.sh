# limit: 180
# File > Print of a new page with a stroke across its centre, to the print dialog's PDF entry (the
# only printer of a machine without one): "Print Option" shows, OK asks for the file, and poppler
# reads one sheet of the page's own size (2000 x 2000 pixels at 600 dpi: 240 x 240 points) with
# the stroke across its middle.
# No print server: the PDF entry is then the dialog's only printer, whatever the machine has.
export CUPS_SERVER=/nonexistent/cups.sock
e2e_start || return 1
e2e_stroked_new_page || return 1
e2e_key alt+f
sleep 0.3
e2e_key p
dialog=$(e2e_find_window '^Print Option$') || return 1
xdotool windowfocus --sync "$dialog"
sleep 0.2
xdotool key Return
e2e_enter_path '^Save As$' "$E2E_WORK/page.pdf" || return 1
# The file is whole once poppler reads it.
for _ in $(seq 1 300); do
  info=$(pdfinfo "$E2E_WORK/page.pdf" 2>/dev/null) && break
  sleep 0.1
done
[ -n "$info" ] || fail "no readable PDF was written" || return 1
grep -q '^Pages: *1$' <<<"$info" || fail "the PDF does not hold one sheet: $info" || return 1
size=$(sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p' <<<"$info")
[ "$size" = "240 240" ] || fail "the sheet is $size points, not the page's 240 x 240" || return 1
# At 300 dpi the sheet is 1000 pixels square; the stroke, 720 page pixels long, crosses its middle.
pdftoppm -r 300 -png -singlefile "$E2E_WORK/page.pdf" "$E2E_WORK/shots/printed"
read -r ix iy iw ih <<<"$(e2e_py ink "$E2E_WORK/shots/printed.png" 0 0 1000 1000)"
[ "${iw:-0}" -gt 300 ] && [ "$iy" -gt 470 ] && [ $((iy + ih)) -lt 530 ] ||
  fail "the printed ink lies at '$ix $iy $iw $ih', not across the sheet's middle" || return 1
e2e_quit_unsaved
