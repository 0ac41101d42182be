#!/usr/bin/env bash
# DOSBox with PCMON.COM, headless: the case is CASE.TXT in a mounted folder, run with its messages
# into ERR.TXT and its status by ERRORLEVEL. See scripts/pc-table.sh for the verbs.
set -u
verb=$1 build=$2
case $verb in
available)
    command -v dosbox > /dev/null || { echo "dosbox is missing (scripts/setup.sh test installs it)"; exit 1; }
    [ -f "$build/PCMON.COM" ] || { echo "no $build/PCMON.COM (VTR_REAL16 is off, or the compiler cannot build 16-bit code: see configure's output)"; exit 1; }
    ;;
prepare) ;;
run)
    work=$3 case=$4
    dir=$work/$(basename "$case" .pcm)
    rm -rf "$dir" && mkdir -p "$dir/c" "$dir/home"
    cp "$case" "$dir/c/CASE.TXT"
    cp "$build/PCMON.COM" "$dir/c/"
    printf '@echo off\r\nPCMON.COM /E:ERR.TXT < CASE.TXT > OUT.TXT\r\n%s' \
        'if errorlevel 3 goto three
if errorlevel 2 goto two
if errorlevel 1 goto one
echo 0> ST.TXT
goto done
:three
echo 3> ST.TXT
goto done
:two
echo 2> ST.TXT
goto done
:one
echo 1> ST.TXT
:done
' | sed 's/$/\r/' > "$dir/c/RUN.BAT"
    cat > "$dir/dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
memsize=4
[cpu]
core=normal
cycles=fixed 20000
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$dir/c"
c:
call RUN.BAT
exit
CONF
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME=$dir/home timeout 300 dosbox -conf "$dir/dosbox.conf" -noconsole \
        > "$dir/dosbox.log" 2>&1
    [ -f "$dir/c/ST.TXT" ] || { echo "DOSBox left no status (see $dir/dosbox.log)" >&2; exit 1; }
    cat "$dir/c/OUT.TXT"
    [ -f "$dir/c/ERR.TXT" ] && tr -d '\r' < "$dir/c/ERR.TXT" >&2
    exit "$(tr -dc 0-9 < "$dir/c/ST.TXT")"
    ;;
version) dosbox --version 2>&1 | sed -n 's/^\(DOSBox version [^,]*\).*/\1/p' | head -n 1 ;;
*) echo "dosbox.sh: unknown verb $verb" >&2; exit 2 ;;
esac
