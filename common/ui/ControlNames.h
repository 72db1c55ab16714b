#pragma once
// Readable names for the controls that carry only a caption (labels, group
// boxes), so that screen readers and tests can find every control.
class QWidget;

namespace quorvane::config {

// Gives each child without an object name one made from its caption
// ("caption_Pax_Weight", "group_Payload") and that caption as accessible name.
void NameCaptionControls(QWidget* dialog);

}  // namespace quorvane::config
