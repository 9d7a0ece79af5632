#pragma once

class QCoreApplication;

// Installs the catalogue of the user's language for the application's own texts and Qt's own
// (standard buttons, dialogs), when there is one; English needs none.
void installTranslations(QCoreApplication &application);
