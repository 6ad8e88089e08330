#pragma once

class QMessageBox;

// Gives a box's standard buttons (Yes, No, Save, Discard, Cancel, OK, Close) the program's own
// translated texts. The toolkit's catalogue for the locale may be missing, and then a Russian
// question would offer English buttons; with these the buttons follow the language the program
// speaks, switched or not. By night it also dims the box's icon. Call it after the buttons are
// added, before the box is shown.
void name_box_buttons(QMessageBox *box);
