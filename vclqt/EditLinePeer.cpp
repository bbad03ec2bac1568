/*
 * Makes a single edit line the box's whole widget, has the base watch it, and passes the control's
 * text on to it.
 */
#include "EditLinePeer.h"

#include "RestingLineEdit.h"

namespace vclqt {

EditLinePeer::EditLinePeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent) : ControlPeer(box, site) {
    edit_ = new RestingLineEdit(&parent);
    SetWidget(edit_);
    WatchEditLine(*edit_);
}

void EditLinePeer::ShowTextInWidget(const QString& text, int start, int length) {
    WriteText(*edit_, text, start, length);
}

}  // namespace vclqt
