// The dialog of a new signature of an open document: its settings, and a pad to sign on by hand.
#pragma once

#include <QDialog>

#include "app/tools/signing/signature_settings.h"

class QTabWidget;

namespace veldomark::app {

struct Workspace;
class SignatureGrid;
class SignaturePad;

class TSignAddForm : public QDialog {
 public:
  TSignAddForm(Workspace& workspace, QWidget* parent);

  /// Starts from `settings`, and on "Signer" gives back what the user chose. The drawing on the pad stays for the
  /// next time.
  bool Edit(SignatureSettings& settings);

 private:
  QWidget* MakeSettingsPage();
  QWidget* MakeCapturePage();
  void LoadCapture();
  void SaveCapture();
  void SaveCaptureImage();
  void AssignCapture();

  Workspace& workspace_;
  QTabWidget* pages_ = nullptr;
  SignatureGrid* grid_ = nullptr;
  SignaturePad* pad_ = nullptr;
};

}  // namespace veldomark::app
