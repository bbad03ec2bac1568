# quelt_precompile_headers(TARGET HEADER...): TARGET's files are compiled
# against a precompiled header of the given headers (<name> for each).
function(quelt_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  # Without the headers' times in it, clang's precompiled header stays
  # valid when a compiler cache gives it back for a fresh checkout.
  target_compile_options(${target} PRIVATE "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
endfunction()

# The libraries that draw with Qt's widgets spend more of each file's
# compile on Qt's headers than on the file itself: they parse them once.
set(QUELT_QT_PRECOMPILED_HEADERS <QApplication> <QComboBox> <QKeyEvent> <QLineEdit> <QSignalBlocker>
  <QVBoxLayout> <QWidget> <functional> <memory> <string> <vector>)

# quelt_precompile_qt_headers(TARGET): TARGET, which links Qt6::Widgets,
# compiles against a precompiled header of Qt's widget headers.
function(quelt_precompile_qt_headers target)
  quelt_precompile_headers(${target} ${QUELT_QT_PRECOMPILED_HEADERS})
endfunction()
