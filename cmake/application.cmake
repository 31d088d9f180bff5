# What the folders of app/ share.

veldomark_precompiled_header(qt_pch
    <QAction> <QApplication> <QBoxLayout> <QDateTime> <QDialog> <QDir> <QKeyEvent> <QLabel> <QLineEdit> <QMenu>
    <QPainter> <QPointer> <QPushButton> <QTimer> <QToolButton>)
target_link_libraries(qt_pch PRIVATE Qt6::Widgets)

# As veldomark_library, for code that uses Qt. It sees the widgets' headers; check_layers.py keeps them out of the model.
function(veldomark_qt_library)
  set(CMAKE_AUTOMOC ON)
  veldomark_library(PCH qt_pch ${ARGN} PUBLIC Qt6::Widgets)
endfunction()
