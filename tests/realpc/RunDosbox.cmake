# DOSBox headless with folder DIR/c as its drive C:, running C:\RUN.BAT, then ending: include() it,
# then run_dosbox(DIR DOSBOX STATUS_VAR TIMEOUT). DIR/home is its home (its own settings).
# Fixed cycles, so that a run's speed does not follow the host's.
function(run_dosbox dir dosbox status_var timeout)
  file(MAKE_DIRECTORY ${dir}/home)
  file(WRITE ${dir}/dosbox.conf
    "[sdl]\noutput=surface\n[dosbox]\nmemsize=4\n[cpu]\ncore=normal\ncycles=fixed 20000\n"
    "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
    "[autoexec]\nmount c \"${dir}/c\"\nc:\ncall RUN.BAT\nexit\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME=${dir}/home
                          ${dosbox} -conf ${dir}/dosbox.conf -noconsole
                  OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE status TIMEOUT ${timeout})
  set(${status_var} ${status} PARENT_SCOPE)
endfunction()
