<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Attachment</name>
    <message>
        <source>There is no folder for attachments.</source>
        <translation>Es gibt keinen Ordner für Anhänge.</translation>
    </message>
    <message>
        <source>“%1” is not an ordinary file but a pipe, socket or device, which cannot be attached. Choose a file or a folder.</source>
        <translation>„%1“ ist keine gewöhnliche Datei, sondern eine Pipe, ein Socket oder ein Gerät, und lässt sich nicht anhängen. Wählen Sie eine Datei oder einen Ordner.</translation>
    </message>
</context>
<context>
    <name>CBEditableImageView</name>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Click or press Space for the photo commands; drop or paste a photo.</source>
        <translation>Klicken Sie oder drücken Sie die Leertaste für die Fotobefehle; legen Sie ein Foto ab oder fügen Sie es ein.</translation>
    </message>
    <message>
        <source>Click to choose a photo, or drop one here</source>
        <translation>Klicken, um ein Foto zu wählen, oder eines hier ablegen</translation>
    </message>
</context>
<context>
    <name>EditableImageViewDelegate</name>
    <message>
        <source>&amp;Edit Image…</source>
        <translation>Bild &amp;bearbeiten …</translation>
    </message>
    <message>
        <source>&amp;Clear Image</source>
        <translation>Bild &amp;entfernen</translation>
    </message>
</context>
<context>
    <name>Item</name>
    <message>
        <source>No Warranty</source>
        <translation>Keine Garantie</translation>
    </message>
    <message>
        <source>Expires %1</source>
        <translation>Läuft ab am %1</translation>
    </message>
    <message>
        <source>Lifetime Warranty</source>
        <translation>Lebenslange Garantie</translation>
    </message>
    <message>
        <source>New</source>
        <comment>condition</comment>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Excellent</source>
        <comment>condition</comment>
        <translation>Ausgezeichnet</translation>
    </message>
    <message>
        <source>Good</source>
        <comment>condition</comment>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Fair</source>
        <comment>condition</comment>
        <translation>Gebraucht</translation>
    </message>
    <message>
        <source>Poor</source>
        <comment>condition</comment>
        <translation>Schlecht</translation>
    </message>
</context>
<context>
    <name>KTPreferencePanel</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Types</source>
        <translation>Typen</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>New Tag</source>
        <translation>Neues Schlagwort</translation>
    </message>
    <message>
        <source>Remove Tag</source>
        <translation>Schlagwort entfernen</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Sicherungen</translation>
    </message>
</context>
<context>
    <name>OWAppDelegate</name>
    <message>
        <source>Could not save changes while quitting. Quit anyway?</source>
        <translation>Die Änderungen konnten beim Beenden nicht gesichert werden. Trotzdem beenden?</translation>
    </message>
    <message>
        <source>Quitting now will lose any changes you have made since the last successful save</source>
        <translation>Wenn Sie jetzt beenden, gehen alle Änderungen seit der letzten erfolgreichen Sicherung verloren</translation>
    </message>
    <message>
        <source>Quit anyway</source>
        <translation>Trotzdem beenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Do you want to save the changes you made to “%1”?</source>
        <translation>Möchten Sie die Änderungen an „%1“ sichern?</translation>
    </message>
    <message>
        <source>Your changes will be lost if you don&apos;t save them.</source>
        <translation>Ihre Änderungen gehen verloren, wenn Sie sie nicht sichern.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Nicht sichern</translation>
    </message>
    <message>
        <source>Failed to initialize the store</source>
        <translation>Der Datenspeicher konnte nicht eingerichtet werden</translation>
    </message>
    <message>
        <source>There was an error building up the data file.</source>
        <translation>Beim Anlegen der Datendatei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>You Must Import Your Database</source>
        <translation>Sie müssen Ihre Datenbank importieren</translation>
    </message>
    <message>
        <source>Select Belvane Database to Import</source>
        <translation>Belvane-Datenbank zum Importieren auswählen</translation>
    </message>
</context>
<context>
    <name>OWAttachmentController</name>
    <message>
        <source>Add…</source>
        <translation>Hinzufügen …</translation>
    </message>
    <message>
        <source>Attach a file to this item</source>
        <translation>Eine Datei an diesen Gegenstand anhängen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Remove the selected attachment (Delete)</source>
        <translation>Den ausgewählten Anhang entfernen (Entf)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Preview the selected attachment (Space)</source>
        <translation>Vorschau des ausgewählten Anhangs (Leertaste)</translation>
    </message>
    <message>
        <source>Select File to Attach</source>
        <translation>Datei zum Anhängen auswählen</translation>
    </message>
    <message>
        <source>Attach</source>
        <translation>Anhängen</translation>
    </message>
    <message>
        <source>Copying “%1”…</source>
        <translation>„%1“ wird kopiert …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Attaching File</source>
        <translation>Datei wird angehängt</translation>
    </message>
    <message>
        <source>“%1” could not be attached.</source>
        <translation>„%1“ konnte nicht angehängt werden.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>“%1” was attached without one symbolic link.</source>
        <translation>„%1“ wurde ohne einen symbolischen Link angehängt.</translation>
    </message>
    <message>
        <source>“%1” was attached without %2 symbolic links.</source>
        <translation>„%1“ wurde ohne %2 symbolische Links angehängt.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Links that point outside the folder are left out, because their files are not part of it:
%1</source>
        <translation>Links, die aus dem Ordner hinausweisen, werden ausgelassen, weil ihre Dateien nicht dazugehören:
%1</translation>
    </message>
    <message>
        <source>Remove Attachment</source>
        <translation>Anhang entfernen</translation>
    </message>
    <message>
        <source>Remove the attachment “%1”?</source>
        <translation>Den Anhang „%1“ entfernen?</translation>
    </message>
    <message>
        <source>Its copy stays in the attachment folder, and Edit ▸ Undo brings it back.</source>
        <translation>Seine Kopie bleibt im Anhangordner, und Bearbeiten ▸ Widerrufen holt ihn zurück.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>OWAttachmentTableModel</name>
    <message>
        <source>Missing</source>
        <translation>Fehlt</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>OWAutomaticBackup</name>
    <message>
        <source>The folder “%1” cannot be made.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>OWBackupManifest</name>
    <message>
        <source>Its manifest cannot be read.</source>
        <translation>Ihr Inhaltsverzeichnis kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>It is not a Belvane backup.</source>
        <translation>Sie ist keine Belvane-Sicherung.</translation>
    </message>
    <message>
        <source>Its manifest has no valid format version.</source>
        <translation>Ihr Inhaltsverzeichnis hat keine gültige Formatversion.</translation>
    </message>
    <message>
        <source>Its manifest is incomplete.</source>
        <translation>Ihr Inhaltsverzeichnis ist unvollständig.</translation>
    </message>
    <message>
        <source>Its manifest lists a file without a valid checksum.</source>
        <translation>Ihr Inhaltsverzeichnis nennt eine Datei ohne gültige Prüfsumme.</translation>
    </message>
    <message>
        <source>Its manifest lists “%1” twice.</source>
        <translation>Ihr Inhaltsverzeichnis nennt „%1“ zweimal.</translation>
    </message>
    <message>
        <source>It holds no inventory store.</source>
        <translation>Sie enthält keinen Inventarspeicher.</translation>
    </message>
</context>
<context>
    <name>OWBackupReader</name>
    <message>
        <source>The backup is damaged: %1</source>
        <translation>Die Sicherung ist beschädigt: %1</translation>
    </message>
    <message>
        <source>The backup does not hold a Belvane inventory.</source>
        <translation>Die Sicherung enthält kein Belvane-Inventar.</translation>
    </message>
    <message>
        <source>The backup’s store has no known version.</source>
        <translation>Der Speicher der Sicherung hat keine bekannte Version.</translation>
    </message>
    <message>
        <source>The file “%1” does not exist.</source>
        <translation>Die Datei „%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>The file is not a usable Belvane backup. %1</source>
        <translation>Die Datei ist keine brauchbare Belvane-Sicherung. %1</translation>
    </message>
    <message>
        <source>The backup cannot be unpacked into “%1”.</source>
        <translation>Die Sicherung kann nicht nach „%1“ entpackt werden.</translation>
    </message>
    <message>
        <source>The backup cannot be unpacked: %1</source>
        <translation>Die Sicherung kann nicht entpackt werden: %1</translation>
    </message>
    <message>
        <source>its store cannot be opened.</source>
        <translation>ihr Speicher lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>its store is not a database.</source>
        <translation>ihr Speicher ist keine Datenbank.</translation>
    </message>
    <message>
        <source>The backup was made by a newer version of Belvane (store version %1); this version reads up to %2.</source>
        <translation>Die Sicherung stammt von einer neueren Version von Belvane (Speicherversion %1); diese Version liest bis Version %2.</translation>
    </message>
    <message>
        <source>its store fails the integrity check (%1).</source>
        <translation>ihr Speicher besteht die Integritätsprüfung nicht (%1).</translation>
    </message>
    <message>
        <source>its store does not hold what its manifest counts.</source>
        <translation>ihr Speicher enthält nicht, was ihr Manifest zählt.</translation>
    </message>
    <message>
        <source>The file is not a Belvane backup, or it is damaged (%1).</source>
        <translation>Die Datei ist keine Belvane-Sicherung, oder sie ist beschädigt (%1).</translation>
    </message>
    <message>
        <source>The file is not a Belvane backup: it has no manifest.</source>
        <translation>Die Datei ist keine Belvane-Sicherung: Sie hat kein Manifest.</translation>
    </message>
    <message>
        <source>its manifest is too large.</source>
        <translation>ihr Manifest ist zu groß.</translation>
    </message>
    <message>
        <source>its manifest cannot be read.</source>
        <translation>ihr Manifest lässt sich nicht lesen.</translation>
    </message>
    <message>
        <source>The backup was made by a newer version of Belvane (%1); this version cannot read it.</source>
        <translation>Die Sicherung stammt von einer neueren Version von Belvane (%1); diese Version kann sie nicht lesen.</translation>
    </message>
    <message>
        <source>it names a file outside its folders.</source>
        <translation>sie nennt eine Datei außerhalb ihrer Ordner.</translation>
    </message>
    <message>
        <source>it holds a file outside its folders (“%1”).</source>
        <translation>sie enthält eine Datei außerhalb ihrer Ordner („%1“).</translation>
    </message>
    <message>
        <source>“%1” is not in its manifest.</source>
        <translation>„%1“ steht nicht in ihrem Manifest.</translation>
    </message>
    <message>
        <source>“%1” is missing.</source>
        <translation>„%1“ fehlt.</translation>
    </message>
    <message>
        <source>“%1” cannot be read (%2).</source>
        <translation>„%1“ lässt sich nicht lesen (%2).</translation>
    </message>
    <message numerus="yes">
        <source>The backup’s store could not be checked within %n second(s); it is not what Belvane writes. Choose another backup.</source>
        <translation>
            <numerusform>Der Datenbestand der Sicherung ließ sich nicht innerhalb von %n Sekunde prüfen; er ist nicht so, wie Belvane ihn schreibt. Wählen Sie eine andere Sicherung.</numerusform>
            <numerusform>Der Datenbestand der Sicherung ließ sich nicht innerhalb von %n Sekunden prüfen; er ist nicht so, wie Belvane ihn schreibt. Wählen Sie eine andere Sicherung.</numerusform>
        </translation>
    </message>
    <message>
        <source>The backup’s store is not one that Belvane writes: %1 Restoring it would leave an inventory that cannot be opened. Choose another backup.</source>
        <translation>Der Datenbestand der Sicherung ist keiner, den Belvane schreibt: %1 Nach dem Wiederherstellen ließe sich das Inventar nicht öffnen. Wählen Sie eine andere Sicherung.</translation>
    </message>
    <message>
        <source>“%1” is larger than its manifest says.</source>
        <translation>„%1“ ist größer, als ihr Manifest angibt.</translation>
    </message>
    <message>
        <source>“%1” is not the size its manifest says.</source>
        <translation>„%1“ hat nicht die Größe, die ihr Manifest angibt.</translation>
    </message>
</context>
<context>
    <name>OWBackupService</name>
    <message>
        <source>The folder “%1” cannot be made.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>You don’t have permission to write in “%1”.</source>
        <translation>Sie dürfen in „%1“ nicht schreiben.</translation>
    </message>
</context>
<context>
    <name>OWBackupWriter</name>
    <message>
        <source>The store cannot be read: %1</source>
        <translation>Der Speicher kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The snapshot cannot be written: %1</source>
        <translation>Die Momentaufnahme kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The snapshot of the store failed: %1</source>
        <translation>Die Momentaufnahme des Speichers ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>There is no inventory store at “%1”.</source>
        <translation>Unter „%1“ gibt es keinen Inventarspeicher.</translation>
    </message>
    <message>
        <source>The folder “%1” does not exist.</source>
        <translation>Den Ordner „%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>You don’t have permission to save in “%1”.</source>
        <translation>Sie dürfen nicht in „%1“ sichern.</translation>
    </message>
    <message>
        <source>The snapshot cannot be read: %1</source>
        <translation>Die Momentaufnahme kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The archive cannot be created: %1</source>
        <translation>Das Archiv kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>The archive cannot be assembled: %1</source>
        <translation>Das Archiv kann nicht zusammengestellt werden: %1</translation>
    </message>
    <message>
        <source>The archive cannot be written: %1</source>
        <translation>Das Archiv kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The archive cannot be saved as “%1”.</source>
        <translation>Das Archiv kann nicht als „%1“ gesichert werden.</translation>
    </message>
    <message>
        <source>The inventory file “%1” is damaged (%2), so no backup was made: it would not restore. Open Belvane to repair it, or restore an earlier backup.</source>
        <translation>Die Inventardatei „%1“ ist beschädigt (%2), daher wurde keine Sicherung erstellt: Sie ließe sich nicht wiederherstellen. Öffnen Sie Belvane, um sie zu reparieren, oder stellen Sie eine frühere Sicherung wieder her.</translation>
    </message>
</context>
<context>
    <name>OWBuildingEditor</name>
    <message>
        <source>Delete this building?</source>
        <translation>Dieses Gebäude löschen?</translation>
    </message>
    <message>
        <source>New Building</source>
        <translation>Neues Gebäude</translation>
    </message>
    <message>
        <source>Edit Building</source>
        <translation>Gebäude bearbeiten</translation>
    </message>
    <message>
        <source>The floor area must be a whole number from 0 to %1.</source>
        <translation>Die Fläche muss eine ganze Zahl von 0 bis %1 sein.</translation>
    </message>
    <message>
        <source>The year built must be a year from 0 to %1.</source>
        <translation>Das Baujahr muss ein Jahr von 0 bis %1 sein.</translation>
    </message>
    <message>
        <source>The date must lie in the years %1 to %2.</source>
        <translation>Das Datum muss in den Jahren %1 bis %2 liegen.</translation>
    </message>
    <message>
        <source>Rename Building</source>
        <translation>Gebäude umbenennen</translation>
    </message>
    <message>
        <source>Delete Building</source>
        <translation>Gebäude löschen</translation>
    </message>
    <message>
        <source>Purchase Date</source>
        <translation>Kaufdatum</translation>
    </message>
    <message>
        <source>Lease Start</source>
        <translation>Mietbeginn</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Lease Cost</source>
        <translation>Mietkosten</translation>
    </message>
</context>
<context>
    <name>OWBuildingEditorPage</name>
    <message>
        <source>Building</source>
        <translation>Gebäude</translation>
    </message>
    <message>
        <source>Owned</source>
        <translation>Eigentum</translation>
    </message>
    <message>
        <source>Leased</source>
        <translation>Gemietet</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>&amp;Ownership:</source>
        <translation>&amp;Besitzverhältnis:</translation>
    </message>
    <message>
        <source>&amp;Year Built:</source>
        <translation>Bau&amp;jahr:</translation>
    </message>
    <message>
        <source>Square &amp;Feet:</source>
        <translation>&amp;Quadratfuß:</translation>
    </message>
    <message>
        <source>Delete Building…</source>
        <translation>Gebäude löschen …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
</context>
<context>
    <name>OWBuildingViewController</name>
    <message>
        <source>Building:</source>
        <translation>Gebäude:</translation>
    </message>
    <message>
        <source>Purchase Date</source>
        <translation>Kaufdatum</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Square Feet</source>
        <translation>Quadratfuß</translation>
    </message>
    <message>
        <source>Year Built</source>
        <translation>Baujahr</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Räume</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>Total Value</source>
        <translation>Gesamtwert</translation>
    </message>
    <message>
        <source>Lease Start</source>
        <translation>Mietbeginn</translation>
    </message>
    <message>
        <source>Lease Cost</source>
        <translation>Mietkosten</translation>
    </message>
    <message>
        <source>Warranties ending in 30 days</source>
        <translation>Garantien, die in 30 Tagen enden</translation>
    </message>
</context>
<context>
    <name>OWCalendarWriter</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Warranty of %1 ends</source>
        <translation>Garantie für %1 endet</translation>
    </message>
    <message>
        <source>Provider: %1</source>
        <translation>Garantiegeber: %1</translation>
    </message>
    <message>
        <source>Contact: %1</source>
        <translation>Kontakt: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The calendar could not be written to “%1”: %2.</source>
        <translation>Der Kalender konnte nicht in „%1“ geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>OWCameraScanDialog</name>
    <message>
        <source>Scan with Camera</source>
        <translation>Mit Kamera scannen</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>No camera was found. Connect one, or use Scan Picture… with a photo of the label.</source>
        <translation>Es wurde keine Kamera gefunden. Schließen Sie eine an oder nehmen Sie „Bild scannen…“ mit einem Foto des Etiketts.</translation>
    </message>
    <message>
        <source>The camera can’t be used: %1</source>
        <translation>Die Kamera kann nicht verwendet werden: %1</translation>
    </message>
    <message>
        <source>Hold a label or a product’s barcode in front of the camera.</source>
        <translation>Halten Sie ein Etikett oder den Barcode eines Produkts vor die Kamera.</translation>
    </message>
</context>
<context>
    <name>OWClaimCommands</name>
    <message>
        <source>there is no inventory at %1</source>
        <translation>unter %1 ist kein Inventar</translation>
    </message>
    <message>
        <source>cannot open the inventory: %1</source>
        <translation>das Inventar lässt sich nicht öffnen: %1</translation>
    </message>
    <message>
        <source>the inventory has no building</source>
        <translation>das Inventar hat kein Gebäude</translation>
    </message>
    <message>
        <source>there is no building named “%1”</source>
        <translation>es gibt kein Gebäude namens „%1“</translation>
    </message>
    <message>
        <source>the building “%1” has no room named “%2”</source>
        <translation>das Gebäude „%1“ hat keinen Raum namens „%2“</translation>
    </message>
    <message>
        <source>the building “%1” has no collection named “%2”</source>
        <translation>das Gebäude „%1“ hat keine Sammlung namens „%2“</translation>
    </message>
    <message>
        <source>cannot write the claim report: %1</source>
        <translation>der Schadensbericht lässt sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>cannot write the claim spreadsheet: %1</source>
        <translation>die Schadenstabelle lässt sich nicht schreiben: %1</translation>
    </message>
</context>
<context>
    <name>OWClaimController</name>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Claim – %1</source>
        <translation>Schaden – %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>PDF Documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>Excel Workbooks (*.xlsx)</source>
        <translation>Excel-Arbeitsmappen (*.xlsx)</translation>
    </message>
    <message>
        <source>Writing the claim report…</source>
        <translation>Der Schadensbericht wird geschrieben …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Writing page %1 of %2…</source>
        <translation>Seite %1 von %2 wird geschrieben …</translation>
    </message>
    <message>
        <source>The claim report could not be exported as PDF.</source>
        <translation>Der Schadensbericht konnte nicht als PDF exportiert werden.</translation>
    </message>
    <message>
        <source>The claim spreadsheet could not be exported.</source>
        <translation>Die Schadenstabelle konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Claim Report</source>
        <translation>Schadensbericht</translation>
    </message>
    <message>
        <source>Print Claim Report</source>
        <translation>Schadensbericht drucken</translation>
    </message>
    <message>
        <source>The claim report could not be printed.</source>
        <translation>Der Schadensbericht konnte nicht gedruckt werden.</translation>
    </message>
</context>
<context>
    <name>OWClaimDialog</name>
    <message>
        <source>Claim Report</source>
        <translation>Schadensbericht</translation>
    </message>
    <message>
        <source>Export Claim Spreadsheet</source>
        <translation>Schadenstabelle exportieren</translation>
    </message>
    <message>
        <source>The claim report lists every item with its details, photos and receipts, room by room, with the totals an insurer asks for.</source>
        <translation>Der Schadensbericht führt jeden Gegenstand mit Details, Fotos und Belegen auf, Raum für Raum, mit den Summen, nach denen ein Versicherer fragt.</translation>
    </message>
    <message>
        <source>The claim spreadsheet has one row per item in the columns adjusters import; a folder beside it holds the photos and receipts.</source>
        <translation>Die Schadenstabelle hat eine Zeile je Gegenstand in den Spalten, die Schadensregulierer einlesen; ein Ordner daneben enthält die Fotos und Belege.</translation>
    </message>
    <message>
        <source>&amp;Items:</source>
        <translation>&amp;Gegenstände:</translation>
    </message>
    <message>
        <source>Policy&amp;holder:</source>
        <translation>Versicherungs&amp;nehmer:</translation>
    </message>
    <message>
        <source>Policy &amp;number:</source>
        <translation>&amp;Policennummer:</translation>
    </message>
    <message>
        <source>In&amp;surer:</source>
        <translation>Ve&amp;rsicherer:</translation>
    </message>
    <message>
        <source>Not &amp;given</source>
        <translation>Nic&amp;ht angegeben</translation>
    </message>
    <message>
        <source>&amp;Date of loss:</source>
        <translation>Schadensdatu&amp;m:</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Feuer</translation>
    </message>
    <message>
        <source>Theft</source>
        <translation>Diebstahl</translation>
    </message>
    <message>
        <source>Water damage</source>
        <translation>Wasserschaden</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>Sturm</translation>
    </message>
    <message>
        <source>Flood</source>
        <translation>Überschwemmung</translation>
    </message>
    <message>
        <source>Accidental damage</source>
        <translation>Unfallschaden</translation>
    </message>
    <message>
        <source>&amp;Kind of loss:</source>
        <translation>&amp;Art des Schadens:</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>Druck&amp;vorschau …</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>&amp;Export as PDF…</source>
        <translation>Als PDF &amp;exportieren …</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportieren …</translation>
    </message>
</context>
<context>
    <name>OWClaimReport</name>
    <message>
        <source>The file “%1” could not be written: %2</source>
        <translation>Die Datei „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Claim Report: %1</source>
        <translation>Schadensbericht: %1</translation>
    </message>
    <message>
        <source>Insurance Claim Inventory</source>
        <translation>Inventar zur Schadensmeldung</translation>
    </message>
    <message>
        <source>POLICY AND LOSS</source>
        <translation>POLICE UND SCHADEN</translation>
    </message>
    <message>
        <source>Policyholder</source>
        <translation>Versicherungsnehmer</translation>
    </message>
    <message>
        <source>Policy number</source>
        <translation>Policennummer</translation>
    </message>
    <message>
        <source>Insurer</source>
        <translation>Versicherer</translation>
    </message>
    <message>
        <source>Date of loss</source>
        <translation>Schadensdatum</translation>
    </message>
    <message>
        <source>Kind of loss</source>
        <translation>Art des Schadens</translation>
    </message>
    <message>
        <source>Prepared on</source>
        <translation>Erstellt am</translation>
    </message>
    <message>
        <source>TOTALS</source>
        <translation>SUMMEN</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Value paid</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Replacement total</source>
        <translation>Wiederbeschaffung gesamt</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) without a replacement cost are not in the replacement total.</source>
        <translation>
            <numerusform>%n Gegenstand ohne Wiederbeschaffungswert ist nicht in der Summe der Wiederbeschaffung.</numerusform>
            <numerusform>%n Gegenstände ohne Wiederbeschaffungswert sind nicht in der Summe der Wiederbeschaffung.</numerusform>
        </translation>
    </message>
    <message>
        <source>Summary by Room</source>
        <translation>Übersicht nach Räumen</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Replacement</source>
        <translation>Wiederbeschaffung</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Detail %1</source>
        <translation>Detail %1</translation>
    </message>
    <message>
        <source>Date acquired</source>
        <translation>Erworben am</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Alter</translation>
    </message>
    <message numerus="yes">
        <source>%n year(s)</source>
        <translation>
            <numerusform>%n Jahr</numerusform>
            <numerusform>%n Jahre</numerusform>
        </translation>
    </message>
    <message>
        <source>Price paid (each)</source>
        <translation>Kaufpreis (je Stück)</translation>
    </message>
    <message>
        <source>Price paid (all)</source>
        <translation>Kaufpreis (alle)</translation>
    </message>
    <message>
        <source>Purchased from</source>
        <translation>Gekauft bei</translation>
    </message>
    <message>
        <source>Replacement cost (each)</source>
        <translation>Wiederbeschaffung (je Stück)</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Warranty ends</source>
        <translation>Garantie endet</translation>
    </message>
    <message>
        <source>Warranty provider</source>
        <translation>Garantiegeber</translation>
    </message>
    <message>
        <source>Warranty contact</source>
        <translation>Garantiekontakt</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>PHOTO</source>
        <translation>FOTO</translation>
    </message>
    <message>
        <source>PHOTOS</source>
        <translation>FOTOS</translation>
    </message>
    <message>
        <source>RECEIPTS AND PROOF OF OWNERSHIP</source>
        <translation>BELEGE UND EIGENTUMSNACHWEISE</translation>
    </message>
    <message>
        <source>the file is missing</source>
        <translation>die Datei fehlt</translation>
    </message>
    <message>
        <source>picture, placed on its own page</source>
        <translation>Bild, auf eigener Seite</translation>
    </message>
    <message>
        <source>PDF, its pages placed after this one</source>
        <translation>PDF, seine Seiten folgen</translation>
    </message>
    <message>
        <source>file, not shown</source>
        <translation>Datei, nicht abgebildet</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Receipt for %1: %2</source>
        <translation>Beleg für %1: %2</translation>
    </message>
    <message>
        <source>Receipt for %1: %2, page %3 of %4</source>
        <translation>Beleg für %1: %2, Seite %3 von %4</translation>
    </message>
    <message>
        <source>Claim Report</source>
        <translation>Schadensbericht</translation>
    </message>
    <message>
        <source>Claim Report, policy %1</source>
        <translation>Schadensbericht, Police %1</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>Gedruckt am %1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>The page is too small for the claim report.</source>
        <translation>Die Seite ist zu klein für den Schadensbericht.</translation>
    </message>
    <message>
        <source>The claim report could not be drawn on this device.</source>
        <translation>Der Schadensbericht lässt sich auf diesem Gerät nicht zeichnen.</translation>
    </message>
    <message>
        <source>The claim report could not be written.</source>
        <translation>Der Schadensbericht konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>SERVICE HISTORY</source>
        <translation>WARTUNGSVERLAUF</translation>
    </message>
    <message>
        <source>never recorded as done</source>
        <translation>nie als erledigt verzeichnet</translation>
    </message>
    <message>
        <source>done once, on %1</source>
        <translation>einmal erledigt, am %1</translation>
    </message>
    <message>
        <source>done %1 times, last on %2</source>
        <translation>%1-mal erledigt, zuletzt am %2</translation>
    </message>
    <message>
        <source>; next due %1</source>
        <translation>; nächste Fälligkeit %1</translation>
    </message>
    <message>
        <source>file: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>Total cost</source>
        <translation>Gesamtkosten</translation>
    </message>
</context>
<context>
    <name>OWClaimScope</name>
    <message>
        <source>Building: %1</source>
        <translation>Gebäude: %1</translation>
    </message>
    <message>
        <source>Room: %1</source>
        <translation>Raum: %1</translation>
    </message>
    <message>
        <source>Collection: %1</source>
        <translation>Sammlung: %1</translation>
    </message>
    <message numerus="yes">
        <source>Selected items (%n)</source>
        <translation>
            <numerusform>Ausgewählter Gegenstand (%n)</numerusform>
            <numerusform>Ausgewählte Gegenstände (%n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OWClaimSpreadsheet</name>
    <message>
        <source>“%1” could not be copied into “%2”.</source>
        <translation>„%1“ konnte nicht nach „%2“ kopiert werden.</translation>
    </message>
    <message>
        <source>The folder “%1” cannot be made.</source>
        <translation>Der Ordner „%1“ lässt sich nicht anlegen.</translation>
    </message>
    <message>
        <source>“%1” cannot be written.</source>
        <translation>„%1“ lässt sich nicht schreiben.</translation>
    </message>
    <message>
        <source>“%1” could not be written.</source>
        <translation>„%1“ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (fehlt)</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Covers</source>
        <translation>Umfasst</translation>
    </message>
    <message>
        <source>Building</source>
        <translation>Gebäude</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Policyholder</source>
        <translation>Versicherungsnehmer</translation>
    </message>
    <message>
        <source>Policy number</source>
        <translation>Policennummer</translation>
    </message>
    <message>
        <source>Insurer</source>
        <translation>Versicherer</translation>
    </message>
    <message>
        <source>Kind of loss</source>
        <translation>Art des Schadens</translation>
    </message>
    <message>
        <source>Date of loss</source>
        <translation>Schadensdatum</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>Value paid</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Replacement total</source>
        <translation>Wiederbeschaffung gesamt</translation>
    </message>
    <message>
        <source>“%1” cannot be written: %2</source>
        <translation>„%1“ lässt sich nicht schreiben: %2</translation>
    </message>
</context>
<context>
    <name>OWCollectionEditor</name>
    <message>
        <source>New Collection</source>
        <translation>Neue Sammlung</translation>
    </message>
    <message>
        <source>Rename Collection</source>
        <translation>Sammlung umbenennen</translation>
    </message>
    <message>
        <source>Edit Collection</source>
        <translation>Sammlung bearbeiten</translation>
    </message>
</context>
<context>
    <name>OWCollectionEditorView</name>
    <message>
        <source>Items of the type</source>
        <translation>Gegenstände des Typs</translation>
    </message>
    <message>
        <source>Items tagged</source>
        <translation>Gegenstände mit dem Schlagwort</translation>
    </message>
    <message>
        <source>Items whose name contains</source>
        <translation>Gegenstände, deren Name enthält</translation>
    </message>
    <message>
        <source>Items whose details contain</source>
        <translation>Gegenstände, deren Details enthalten</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation>&amp;Zeigen:</translation>
    </message>
    <message>
        <source>&amp;Match:</source>
        <translation>&amp;Suchtext:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Warranty expires within N days</source>
        <translation>Garantie endet innerhalb von N Tagen</translation>
    </message>
</context>
<context>
    <name>OWCollectionViewController</name>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Show the items as a list</source>
        <translation>Die Gegenstände als Liste zeigen</translation>
    </message>
    <message>
        <source>Show the items&apos; photos</source>
        <translation>Die Fotos der Gegenstände zeigen</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>Item photos</source>
        <translation>Fotos der Gegenstände</translation>
    </message>
    <message>
        <source>&amp;Edit…</source>
        <translation>&amp;Bearbeiten …</translation>
    </message>
    <message>
        <source>Dupli&amp;cate</source>
        <translation>&amp;Duplizieren</translation>
    </message>
    <message>
        <source>&amp;Move to</source>
        <translation>&amp;Verschieben nach</translation>
    </message>
    <message>
        <source>&amp;Attachments…</source>
        <translation>&amp;Anhänge …</translation>
    </message>
    <message>
        <source>&amp;Delete…</source>
        <translation>&amp;Löschen …</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>Abgelaufen</translation>
    </message>
    <message>
        <source>Move Item</source>
        <translation>Gegenstand verschieben</translation>
    </message>
    <message>
        <source>Move Items</source>
        <translation>Gegenstände verschieben</translation>
    </message>
    <message>
        <source>Warranty ended</source>
        <translation>Garantie beendet</translation>
    </message>
    <message>
        <source>Warranty ends</source>
        <translation>Garantie endet</translation>
    </message>
    <message>
        <source>%1 (and one more)</source>
        <translation>%1 (und eine weitere)</translation>
    </message>
    <message>
        <source>%1 (and %2 more)</source>
        <translation>%1 (und %2 weitere)</translation>
    </message>
    <message>
        <source>Warranties</source>
        <translation>Garantien</translation>
    </message>
    <message>
        <source>Upkeep</source>
        <translation>Wartung</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n Gegenstand</numerusform>
            <numerusform>%n Gegenstände</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No items match. %n items match when case is ignored.</source>
        <translation>
            <numerusform>Kein Gegenstand passt. %n Gegenstand passt, wenn Groß- und Kleinschreibung nicht beachtet wird.</numerusform>
            <numerusform>Kein Gegenstand passt. %n Gegenstände passen, wenn Groß- und Kleinschreibung nicht beachtet wird.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Ignore Case</source>
        <translation>Schreibung &amp;ignorieren</translation>
    </message>
    <message>
        <source>Turn Match Case off and search again</source>
        <translation>Groß-/Kleinschreibung nicht mehr beachten und erneut suchen</translation>
    </message>
</context>
<context>
    <name>OWConfirmDeleteView</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>OWCsv</name>
    <message>
        <source>A quoted field is not closed.</source>
        <translation>Ein Feld in Anführungszeichen ist nicht geschlossen.</translation>
    </message>
</context>
<context>
    <name>OWCsvImportDialog</name>
    <message>
        <source>Import Items from CSV</source>
        <translation>Gegenstände aus CSV importieren</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 Zeile</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>Columns and their first rows</source>
        <translation>Spalten und ihre ersten Zeilen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>&amp;Kodierung:</translation>
    </message>
    <message>
        <source>&amp;Separator:</source>
        <translation>&amp;Trennzeichen:</translation>
    </message>
    <message>
        <source>Import rows of items already in the inventory as new copies</source>
        <translation>Zeilen von Gegenständen, die schon im Inventar sind, als neue Kopien importieren</translation>
    </message>
    <message>
        <source>Import the rows of “%1”. Choose the field each column fills (select a cell of the first row and press F2); columns set to “Do not import” are left out.</source>
        <translation>Die Zeilen von „%1“ importieren. Wählen Sie das Feld, das jede Spalte füllt (eine Zelle der ersten Zeile wählen und F2 drücken); Spalten mit „Nicht importieren“ werden ausgelassen.</translation>
    </message>
    <message>
        <source>Put every row into “%1”</source>
        <translation>Jede Zeile in „%1“ legen</translation>
    </message>
    <message>
        <source>1 new item</source>
        <translation>1 neuer Gegenstand</translation>
    </message>
    <message>
        <source>%1 new items</source>
        <translation>%1 neue Gegenstände</translation>
    </message>
    <message>
        <source>1 update of an item already in the inventory</source>
        <translation>1 Aktualisierung eines Gegenstands, der schon im Inventar ist</translation>
    </message>
    <message>
        <source>%1 updates of items already in the inventory</source>
        <translation>%1 Aktualisierungen von Gegenständen, die schon im Inventar sind</translation>
    </message>
    <message>
        <source>New buildings: %1.</source>
        <translation>Neue Gebäude: %1.</translation>
    </message>
    <message>
        <source>The file’s amounts are in %1, this inventory’s in %2: they are imported as they are, not converted.</source>
        <translation>Die Beträge der Datei sind in %1, die dieses Inventars in %2: Sie werden unverändert importiert, nicht umgerechnet.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>…and %1 more.</source>
        <translation>… und %1 weitere.</translation>
    </message>
    <message>
        <source>1 row cannot be read:</source>
        <translation>1 Zeile kann nicht gelesen werden:</translation>
    </message>
    <message>
        <source>%1 rows cannot be read:</source>
        <translation>%1 Zeilen können nicht gelesen werden:</translation>
    </message>
    <message>
        <source>Import the Other Row</source>
        <translation>Die andere Zeile importieren</translation>
    </message>
    <message>
        <source>Import the Other %1 Rows</source>
        <translation>Die anderen %1 Zeilen importieren</translation>
    </message>
    <message>
        <source>1 upkeep task</source>
        <translation>1 Wartungsaufgabe</translation>
    </message>
    <message>
        <source>%1 upkeep tasks</source>
        <translation>%1 Wartungsaufgaben</translation>
    </message>
    <message>
        <source>1 history entry</source>
        <translation>1 Eintrag im Verlauf</translation>
    </message>
    <message>
        <source>%1 history entries</source>
        <translation>%1 Einträge im Verlauf</translation>
    </message>
    <message>
        <source>With it, from “%1”: %2 and %3.</source>
        <translation>Dazu aus „%1“: %2 und %3.</translation>
    </message>
    <message>
        <source>1 of them is in the inventory already and is updated.</source>
        <translation>1 davon ist schon im Inventar und wird aktualisiert.</translation>
    </message>
    <message>
        <source>%1 of them are in the inventory already and are updated.</source>
        <translation>%1 davon sind schon im Inventar und werden aktualisiert.</translation>
    </message>
    <message>
        <source>“%1”, line %2: %3</source>
        <translation>„%1“, Zeile %2: %3</translation>
    </message>
</context>
<context>
    <name>OWCsvPreviewModel</name>
    <message>
        <source>%1 (like %2)</source>
        <translation>%1 (wie %2)</translation>
    </message>
    <message>
        <source>Press F2 or double-click to choose the field this column fills.</source>
        <translation>F2 drücken oder doppelklicken, um das Feld zu wählen, das diese Spalte füllt.</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
</context>
<context>
    <name>OWCsvReader</name>
    <message>
        <source>Unicode (UTF-8)</source>
        <translation>Unicode (UTF-8)</translation>
    </message>
    <message>
        <source>Unicode (UTF-16 little-endian)</source>
        <translation>Unicode (UTF-16 Little Endian)</translation>
    </message>
    <message>
        <source>Unicode (UTF-16 big-endian)</source>
        <translation>Unicode (UTF-16 Big Endian)</translation>
    </message>
    <message>
        <source>Western (Windows-1252)</source>
        <translation>Westeuropäisch (Windows-1252)</translation>
    </message>
    <message>
        <source>Western (ISO 8859-15)</source>
        <translation>Westeuropäisch (ISO 8859-15)</translation>
    </message>
    <message>
        <source>Western (Mac Roman)</source>
        <translation>Westeuropäisch (Mac Roman)</translation>
    </message>
    <message>
        <source>Central European (Windows-1250)</source>
        <translation>Mitteleuropäisch (Windows-1250)</translation>
    </message>
    <message>
        <source>Central European (ISO 8859-2)</source>
        <translation>Mitteleuropäisch (ISO 8859-2)</translation>
    </message>
    <message>
        <source>Cyrillic (Windows-1251)</source>
        <translation>Kyrillisch (Windows-1251)</translation>
    </message>
    <message>
        <source>Cyrillic (KOI8-R)</source>
        <translation>Kyrillisch (KOI8-R)</translation>
    </message>
    <message>
        <source>Greek (Windows-1253)</source>
        <translation>Griechisch (Windows-1253)</translation>
    </message>
    <message>
        <source>Turkish (Windows-1254)</source>
        <translation>Türkisch (Windows-1254)</translation>
    </message>
    <message>
        <source>Japanese (Shift JIS)</source>
        <translation>Japanisch (Shift JIS)</translation>
    </message>
    <message>
        <source>Chinese (GB 18030)</source>
        <translation>Chinesisch (GB 18030)</translation>
    </message>
    <message>
        <source>Traditional Chinese (Big5)</source>
        <translation>Traditionelles Chinesisch (Big5)</translation>
    </message>
    <message>
        <source>Korean (EUC-KR)</source>
        <translation>Koreanisch (EUC-KR)</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>A quoted field is not closed.</source>
        <translation>Ein Feld in Anführungszeichen ist nicht geschlossen.</translation>
    </message>
    <message>
        <source>“%1” cannot be read: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>“%1” is not a text file; only CSV text files can be imported.</source>
        <translation>„%1“ ist keine Textdatei; nur CSV-Textdateien können importiert werden.</translation>
    </message>
    <message>
        <source>“%1” holds no rows.</source>
        <translation>„%1“ enthält keine Zeilen.</translation>
    </message>
    <message>
        <source>“%1” has %2 columns; at most %3 can be imported.</source>
        <translation>„%1“ hat %2 Spalten; höchstens %3 können importiert werden.</translation>
    </message>
    <message>
        <source>The encoding “%1” is not known.</source>
        <translation>Die Kodierung „%1“ ist unbekannt.</translation>
    </message>
    <message>
        <source>“%1” is not valid %2 text: line %3 holds a byte that this encoding does not define. Choose another encoding.</source>
        <translation>„%1“ ist kein gültiger Text in %2: Zeile %3 enthält ein Byte, das diese Kodierung nicht kennt. Wählen Sie eine andere Kodierung.</translation>
    </message>
    <message>
        <source>Line %1: a quoted field is not closed.</source>
        <translation>Zeile %1: Ein Feld in Anführungszeichen ist nicht geschlossen.</translation>
    </message>
</context>
<context>
    <name>OWCurrencyPopupBinding</name>
    <message>
        <source>Do you want amounts to read in %1?</source>
        <translation>Sollen die Beträge in %1 gelten?</translation>
    </message>
    <message>
        <source>Every amount in this inventory is kept as it is and only reads in the new currency: %1 becomes %2. Nothing is converted.</source>
        <translation>Jeder Betrag dieses Inventars bleibt, wie er ist, und gilt nur in der neuen Währung: Aus %1 wird %2. Nichts wird umgerechnet.</translation>
    </message>
    <message>
        <source>Change Currency</source>
        <translation>Währung ändern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>OWDueDates</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>In %1 days</source>
        <translation>In %1 Tagen</translation>
    </message>
    <message>
        <source>%1 days ago</source>
        <translation>Vor %1 Tagen</translation>
    </message>
</context>
<context>
    <name>OWDateField</name>
    <message>
        <source>Show the calendar (F4)</source>
        <translation>Kalender zeigen (F4)</translation>
    </message>
    <message>
        <source>Type the date as %1 or as %2.</source>
        <translation>Geben Sie das Datum als %1 oder als %2 ein.</translation>
    </message>
    <message>
        <source>F4 or Alt+Down shows the calendar.</source>
        <translation>F4 oder Alt+Pfeil nach unten zeigt den Kalender.</translation>
    </message>
</context>
<context>
    <name>OWEditingEnvironment</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OWFieldCheck</name>
    <message>
        <source>Nothing was saved; correct the marked field and save again.</source>
        <translation>Nichts wurde gesichert; korrigieren Sie das markierte Feld und sichern Sie erneut.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>A name can be at most %1 characters long.</source>
        <translation>Ein Name darf höchstens %1 Zeichen lang sein.</translation>
    </message>
</context>
<context>
    <name>OWFormatting</name>
    <message>
        <source>An amount can’t be negative.</source>
        <translation>Ein Betrag kann nicht negativ sein.</translation>
    </message>
    <message>
        <source>An amount can be at most %1.</source>
        <translation>Ein Betrag kann höchstens %1 sein.</translation>
    </message>
</context>
<context>
    <name>OWHelpCommands</name>
    <message>
        <source>Quick Start Guide</source>
        <translation>Schnellstart-Anleitung</translation>
    </message>
    <message>
        <source>Belvane &amp;Help</source>
        <translation>Belvane-&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Quick Start Guide</source>
        <translation>&amp;Schnellstart-Anleitung</translation>
    </message>
    <message>
        <source>&amp;Contact Support</source>
        <translation>Support &amp;kontaktieren</translation>
    </message>
    <message>
        <source>&amp;Where Is My Data?</source>
        <translation>&amp;Wo sind meine Daten?</translation>
    </message>
    <message>
        <source>Sign Up for the &amp;Mailing List</source>
        <translation>Für die &amp;Mailingliste anmelden</translation>
    </message>
    <message>
        <source>The Quick Start Guide could not be opened.</source>
        <translation>Die Schnellstart-Anleitung konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Its copy could not be written to %1. Check that the folder can be written to and that the disk has free space.</source>
        <translation>Ihre Kopie konnte nicht nach %1 geschrieben werden. Prüfen Sie, ob der Ordner beschreibbar ist und die Festplatte freien Platz hat.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Your inventory is kept in %1.</source>
        <translation>Ihr Inventar liegt in %1.</translation>
    </message>
    <message>
        <source>No file manager could open the folder. Back it up with File ▸ Back Up Inventory… rather than by copying it while Belvane runs.</source>
        <translation>Kein Dateimanager konnte den Ordner öffnen. Sichern Sie ihn mit Datei ▸ Inventar sichern… statt ihn zu kopieren, während Belvane läuft.</translation>
    </message>
</context>
<context>
    <name>OWInterfaceActionsController</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Add an item, a room, a collection or a building</source>
        <translation>Einen Gegenstand, einen Raum, eine Sammlung oder ein Gebäude hinzufügen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Building, item types, tags and more</source>
        <translation>Gebäude, Typen, Schlagwörter und mehr</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete the room or collection selected on the left</source>
        <translation>Den links ausgewählten Raum oder die Sammlung löschen</translation>
    </message>
    <message>
        <source>New &amp;Item…</source>
        <translation>Neuer &amp;Gegenstand …</translation>
    </message>
    <message>
        <source>New &amp;Room…</source>
        <translation>Neuer &amp;Raum …</translation>
    </message>
    <message>
        <source>New &amp;Collection…</source>
        <translation>Neue Samm&amp;lung …</translation>
    </message>
    <message>
        <source>New &amp;Building…</source>
        <translation>Neues Gebä&amp;ude …</translation>
    </message>
    <message>
        <source>&amp;Edit Building…</source>
        <translation>Gebäude &amp;bearbeiten …</translation>
    </message>
    <message>
        <source>&amp;Delete Building…</source>
        <translation>Gebäude &amp;löschen …</translation>
    </message>
    <message>
        <source>Item &amp;Types…</source>
        <translation>&amp;Typen …</translation>
    </message>
    <message>
        <source>T&amp;ags…</source>
        <translation>Schlag&amp;wörter …</translation>
    </message>
    <message>
        <source>&amp;Report a Bug…</source>
        <translation>&amp;Fehler melden …</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove &amp;Unused Attachment Files…</source>
        <translation>&amp;Unbenutzte Anhangdateien entfernen …</translation>
    </message>
    <message>
        <source>Some attachments could not be copied</source>
        <translation>Einige Anhänge konnten nicht kopiert werden</translation>
    </message>
    <message>
        <source>“%1” was made without its own copy of: %2. The original item keeps its attachments; check that the disk has room and attach the files again.</source>
        <translation>„%1“ wurde ohne eigene Kopie von %2 angelegt. Der ursprüngliche Gegenstand behält seine Anhänge; prüfen Sie, ob die Festplatte Platz hat, und hängen Sie die Dateien erneut an.</translation>
    </message>
    <message>
        <source>Duplicate Item</source>
        <translation>Gegenstand duplizieren</translation>
    </message>
</context>
<context>
    <name>OWItemCsvColumns</name>
    <message>
        <source>Do not import</source>
        <translation>Nicht importieren</translation>
    </message>
    <message>
        <source>Room (last part of a “/” path)</source>
        <translation>Raum (letzter Teil eines „/“-Pfads)</translation>
    </message>
    <message>
        <source>Lifetime warranty (yes/no)</source>
        <translation>Lebenslange Garantie (ja/nein)</translation>
    </message>
    <message>
        <source>Brand (type detail)</source>
        <translation>Marke (Detail des Typs)</translation>
    </message>
    <message>
        <source>Model (type detail)</source>
        <translation>Modell (Detail des Typs)</translation>
    </message>
    <message>
        <source>Serial number (type detail)</source>
        <translation>Seriennummer (Detail des Typs)</translation>
    </message>
    <message>
        <source>Notes, under the column name</source>
        <translation>Notizen, unter dem Spaltennamen</translation>
    </message>
</context>
<context>
    <name>OWItemCsvExporter</name>
    <message>
        <source>The inventory is not open.</source>
        <translation>Das Inventar ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The folder “%1” cannot be made.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The photo “%1” cannot be written.</source>
        <translation>Das Foto „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>“%1” cannot be written: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The attachment “%1” cannot be copied: %2</source>
        <translation>Der Anhang „%1“ kann nicht kopiert werden: %2</translation>
    </message>
</context>
<context>
    <name>OWItemCsvImporter</name>
    <message>
        <source>There is no building to import into.</source>
        <translation>Es gibt kein Gebäude, in das importiert werden kann.</translation>
    </message>
    <message>
        <source>expected %1 fields, found %2</source>
        <translation>%1 Felder erwartet, %2 gefunden</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>the name is longer than %1 characters</source>
        <translation>der Name ist länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>“%1” is not a number (%2)</source>
        <translation>„%1“ ist keine Zahl (%2)</translation>
    </message>
    <message>
        <source>“%1” is negative (%2)</source>
        <translation>„%1“ ist negativ (%2)</translation>
    </message>
    <message>
        <source>“%1” is too large (%2)</source>
        <translation>„%1“ ist zu groß (%2)</translation>
    </message>
    <message>
        <source>“%1” is not a date like %2 (%3)</source>
        <translation>„%1“ ist kein Datum wie %2 (%3)</translation>
    </message>
    <message>
        <source>“%1” is outside the years %2 to %3 (%4)</source>
        <translation>„%1“ liegt außerhalb der Jahre %2 bis %3 (%4)</translation>
    </message>
    <message>
        <source>“%1” is neither yes nor no (%2)</source>
        <translation>„%1“ ist weder ja noch nein (%2)</translation>
    </message>
    <message>
        <source>the row has no name</source>
        <translation>die Zeile hat keinen Namen</translation>
    </message>
    <message>
        <source>“%1” is not a warranty length</source>
        <translation>„%1“ ist keine Garantiedauer</translation>
    </message>
    <message>
        <source>“%1” is not a warranty unit</source>
        <translation>„%1“ ist keine Garantieeinheit</translation>
    </message>
    <message>
        <source>Warranty expires %1</source>
        <translation>Garantie läuft ab am %1</translation>
    </message>
    <message>
        <source>The inventory is not open.</source>
        <translation>Das Inventar ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>Import Items</source>
        <translation>Gegenstände importieren</translation>
    </message>
    <message>
        <source>No column holds the items’ names. Name a column “Name”, or choose the field “Name” for one; check the separator if the columns look joined.</source>
        <translation>Keine Spalte enthält die Namen der Gegenstände. Nennen Sie eine Spalte „Name“ oder wählen Sie für eine das Feld „Name“; prüfen Sie das Trennzeichen, wenn die Spalten zusammengefügt aussehen.</translation>
    </message>
    <message>
        <source>the row names no building</source>
        <translation>die Zeile nennt kein Gebäude</translation>
    </message>
    <message>
        <source>“%1” is not a quantity from 1 to %2 (%3)</source>
        <translation>„%1“ ist keine Anzahl von 1 bis %2 (%3)</translation>
    </message>
    <message>
        <source>“%1” is not a condition (%2)</source>
        <translation>„%1“ ist kein Zustand (%2)</translation>
    </message>
    <message>
        <source>the photo “%1” is larger than %2 MB; make it smaller and import this row again</source>
        <translation>das Foto „%1“ ist größer als %2 MB; verkleinern Sie es und importieren Sie diese Zeile erneut</translation>
    </message>
    <message>
        <source>the copy failed</source>
        <translation>das Kopieren schlug fehl</translation>
    </message>
    <message>
        <source>The attachment “%1” of line %2 cannot be copied: %3</source>
        <translation>Der Anhang „%1“ aus Zeile %2 kann nicht kopiert werden: %3</translation>
    </message>
</context>
<context>
    <name>OWItemDetailPane</name>
    <message>
        <source>ACQUIRED</source>
        <translation>ERWORBEN</translation>
    </message>
    <message>
        <source>VALUE</source>
        <translation>WERT</translation>
    </message>
    <message>
        <source>ROOM</source>
        <translation>RAUM</translation>
    </message>
    <message>
        <source>TAGS</source>
        <translation>SCHLAGWÖRTER</translation>
    </message>
    <message>
        <source>NOTES</source>
        <translation>NOTIZEN</translation>
    </message>
    <message>
        <source>WARRANTY</source>
        <translation>GARANTIE</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation>Anhänge</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>QUANTITY</source>
        <translation>ANZAHL</translation>
    </message>
    <message>
        <source>REPLACEMENT</source>
        <translation>WIEDERBESCHAFFUNG</translation>
    </message>
    <message>
        <source>BOUGHT AT</source>
        <translation>GEKAUFT BEI</translation>
    </message>
    <message>
        <source>CONDITION</source>
        <translation>ZUSTAND</translation>
    </message>
    <message>
        <source>UPKEEP</source>
        <translation>WARTUNG</translation>
    </message>
    <message>
        <source>LABEL</source>
        <translation>ETIKETT</translation>
    </message>
    <message>
        <source>BARCODE</source>
        <translation>BARCODE</translation>
    </message>
    <message>
        <source>Click to see the photos at full size</source>
        <translation>Klicken, um die Fotos in voller Größe zu sehen</translation>
    </message>
    <message>
        <source>Main photo</source>
        <translation>Hauptfoto</translation>
    </message>
    <message>
        <source>Photo %1 of %2</source>
        <translation>Foto %1 von %2</translation>
    </message>
</context>
<context>
    <name>OWItemEditor</name>
    <message>
        <source>Delete this item?</source>
        <translation>Diesen Gegenstand löschen?</translation>
    </message>
    <message>
        <source>The warranty length must be a whole number from 0 to %1.</source>
        <translation>Die Garantiedauer muss eine ganze Zahl von 0 bis %1 sein.</translation>
    </message>
    <message>
        <source>The date acquired must lie in the years %1 to %2.</source>
        <translation>Das Erwerbsdatum muss in den Jahren %1 bis %2 liegen.</translation>
    </message>
    <message>
        <source>New Item</source>
        <translation>Neuer Gegenstand</translation>
    </message>
    <message>
        <source>Rename Item</source>
        <translation>Gegenstand umbenennen</translation>
    </message>
    <message>
        <source>Edit Item</source>
        <translation>Gegenstand bearbeiten</translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>Gegenstand löschen</translation>
    </message>
    <message>
        <source>Create a New Item</source>
        <translation>Neuen Gegenstand anlegen</translation>
    </message>
</context>
<context>
    <name>OWItemEditorPage</name>
    <message>
        <source>Date &amp;unknown</source>
        <translation>Datum &amp;unbekannt</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Room:</source>
        <translation>&amp;Raum:</translation>
    </message>
    <message>
        <source>Ac&amp;quired:</source>
        <translation>&amp;Erworben:</translation>
    </message>
    <message>
        <source>&amp;Value:</source>
        <translation>&amp;Wert:</translation>
    </message>
    <message>
        <source>&amp;Type:</source>
        <translation>&amp;Typ:</translation>
    </message>
    <message>
        <source>DETAILS</source>
        <translation>DETAILS</translation>
    </message>
    <message>
        <source>WARRANTY</source>
        <translation>GARANTIE</translation>
    </message>
    <message>
        <source>No Warranty</source>
        <translation>Keine Garantie</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>Lifetime</source>
        <translation>Lebenslang</translation>
    </message>
    <message>
        <source>&amp;Length:</source>
        <translation>&amp;Dauer:</translation>
    </message>
    <message>
        <source>&amp;Provider:</source>
        <translation>&amp;Anbieter:</translation>
    </message>
    <message>
        <source>C&amp;ontact:</source>
        <translation>&amp;Kontakt:</translation>
    </message>
    <message>
        <source>TAGS</source>
        <translation>SCHLAGWÖRTER</translation>
    </message>
    <message>
        <source>NOTES</source>
        <translation>NOTIZEN</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Detail %1</source>
        <translation>Detail %1</translation>
    </message>
    <message>
        <source>Not known</source>
        <translation>Nicht bekannt</translation>
    </message>
    <message>
        <source>What it costs to replace one today</source>
        <translation>Was es heute kostet, eines zu ersetzen</translation>
    </message>
    <message>
        <source>Replacement &amp;cost:</source>
        <translation>Wieder&amp;beschaffung:</translation>
    </message>
    <message>
        <source>Not Given</source>
        <translation>Keine Angabe</translation>
    </message>
    <message>
        <source>Con&amp;dition:</source>
        <translation>&amp;Zustand:</translation>
    </message>
    <message>
        <source>Quant&amp;ity:</source>
        <translation>Anza&amp;hl:</translation>
    </message>
    <message>
        <source>Purchased &amp;from:</source>
        <translation>&amp;Gekauft bei:</translation>
    </message>
    <message>
        <source>EAN or UPC</source>
        <translation>EAN oder UPC</translation>
    </message>
    <message>
        <source>&amp;Barcode:</source>
        <translation>&amp;Barcode:</translation>
    </message>
    <message>
        <source>PHOTOS</source>
        <translation>FOTOS</translation>
    </message>
</context>
<context>
    <name>OWItemListModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Date Acquired</source>
        <translation>Erworben am</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Fällig</translation>
    </message>
    <message>
        <source>Days Left</source>
        <translation>Verbleibend</translation>
    </message>
</context>
<context>
    <name>OWLabelLayout</name>
    <message>
        <source>A4, 3 × 8 (%1 × %2 mm)</source>
        <translation>A4, 3 × 8 (%1 × %2 mm)</translation>
    </message>
    <message>
        <source>A4, 2 × 7 (%1 × %2 mm)</source>
        <translation>A4, 2 × 7 (%1 × %2 mm)</translation>
    </message>
    <message>
        <source>Letter, 3 × 10 (2⅝ × 1 in)</source>
        <translation>Letter, 3 × 10 (2⅝ × 1 Zoll)</translation>
    </message>
    <message>
        <source>Letter, 2 × 5 (4 × 2 in)</source>
        <translation>Letter, 2 × 5 (4 × 2 Zoll)</translation>
    </message>
    <message>
        <source>Label printer, 62 mm continuous</source>
        <translation>Etikettendrucker, 62 mm Endlosrolle</translation>
    </message>
    <message>
        <source>Label printer, 29 × 90 mm</source>
        <translation>Etikettendrucker, 29 × 90 mm</translation>
    </message>
    <message>
        <source>Label printer, 54 × 25 mm</source>
        <translation>Etikettendrucker, 54 × 25 mm</translation>
    </message>
    <message>
        <source>Custom grid, %1 × %2 (%3 × %4 mm)</source>
        <translation>Eigenes Raster, %1 × %2 (%3 × %4 mm)</translation>
    </message>
    <message>
        <source>The labels would be smaller than 15 × 10 mm: use fewer columns or rows, or smaller margins and gaps.</source>
        <translation>Die Etiketten wären kleiner als 15 × 10 mm: Nehmen Sie weniger Spalten oder Zeilen oder kleinere Ränder und Abstände.</translation>
    </message>
    <message>
        <source>The labels don’t fit on the sheet.</source>
        <translation>Die Etiketten passen nicht auf den Bogen.</translation>
    </message>
</context>
<context>
    <name>OWLabelsCommand</name>
    <message>
        <source>there is no label layout named “%1”; the layouts are %2</source>
        <translation>es gibt kein Etikettenformat „%1“; die Formate sind %2</translation>
    </message>
    <message>
        <source>there is no inventory at %1</source>
        <translation>unter %1 gibt es kein Inventar</translation>
    </message>
    <message>
        <source>cannot open the inventory: %1</source>
        <translation>das Inventar kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>there is no room named “%1”</source>
        <translation>es gibt keinen Raum namens „%1“</translation>
    </message>
    <message>
        <source>there is no building named “%1”</source>
        <translation>es gibt kein Gebäude namens „%1“</translation>
    </message>
    <message>
        <source>the inventory has no building</source>
        <translation>das Inventar hat kein Gebäude</translation>
    </message>
    <message>
        <source>there is no room named “%1” in %2</source>
        <translation>in %2 gibt es keinen Raum namens „%1“</translation>
    </message>
    <message>
        <source>there are no items to label</source>
        <translation>es gibt keine Gegenstände für Etiketten</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Wrote %1 labels to %2</source>
        <translation>%1 Etiketten nach %2 geschrieben</translation>
    </message>
</context>
<context>
    <name>OWLabelsCoordinator</name>
    <message>
        <source>Pri&amp;nt Labels…</source>
        <translation>&amp;Etiketten drucken…</translation>
    </message>
    <message>
        <source>Scan &amp;with Camera…</source>
        <translation>Mit &amp;Kamera scannen…</translation>
    </message>
    <message>
        <source>Sc&amp;an Picture…</source>
        <translation>B&amp;ild scannen…</translation>
    </message>
    <message>
        <source>Scan Items into This R&amp;oom…</source>
        <translation>Gegenstän&amp;de in diesen Raum scannen…</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The item or room labelled %1 was deleted.</source>
        <translation>Der Gegenstand oder Raum mit dem Etikett %1 wurde gelöscht.</translation>
    </message>
    <message>
        <source>Its label code is not given to anything else.</source>
        <translation>Sein Etikettencode wird an nichts anderes vergeben.</translation>
    </message>
    <message>
        <source>This label belongs to another Belvane inventory.</source>
        <translation>Dieses Etikett gehört zu einem anderen Belvane-Inventar.</translation>
    </message>
    <message>
        <source>No item or room of this inventory has the label code %1.</source>
        <translation>Kein Gegenstand und kein Raum dieses Inventars hat den Etikettencode %1.</translation>
    </message>
    <message>
        <source>No item or room has the label code %1.</source>
        <translation>Kein Gegenstand und kein Raum hat den Etikettencode %1.</translation>
    </message>
    <message>
        <source>The label may belong to another Belvane inventory.</source>
        <translation>Das Etikett gehört vielleicht zu einem anderen Belvane-Inventar.</translation>
    </message>
    <message>
        <source>No item carries the code “%1”.</source>
        <translation>Kein Gegenstand trägt den Code „%1“.</translation>
    </message>
    <message>
        <source>Add a product’s barcode to its item in the item editor.</source>
        <translation>Tragen Sie den Barcode eines Produkts im Gegenstandseditor bei seinem Gegenstand ein.</translation>
    </message>
    <message>
        <source>Selected items (%1)</source>
        <translation>Ausgewählte Gegenstände (%1)</translation>
    </message>
    <message>
        <source>Selected Items</source>
        <translation>Ausgewählte Gegenstände</translation>
    </message>
    <message>
        <source>The items of %1</source>
        <translation>Die Gegenstände in %1</translation>
    </message>
    <message>
        <source>Every item of %1</source>
        <translation>Alle Gegenstände in %1</translation>
    </message>
    <message>
        <source>The rooms of %1</source>
        <translation>Die Räume von %1</translation>
    </message>
    <message>
        <source>Rooms of %1</source>
        <translation>Räume von %1</translation>
    </message>
    <message>
        <source>Scan Picture</source>
        <translation>Bild scannen</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>The picture couldn’t be read.</source>
        <translation>Das Bild konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No code was found in the picture.</source>
        <translation>Im Bild wurde kein Code gefunden.</translation>
    </message>
    <message>
        <source>Take the picture closer to the label, straight on and in good light.</source>
        <translation>Fotografieren Sie das Etikett näher, gerade von vorn und bei gutem Licht.</translation>
    </message>
    <message>
        <source>No camera was found.</source>
        <translation>Es wurde keine Kamera gefunden.</translation>
    </message>
    <message>
        <source>Connect a camera, or use Scan Picture… with a photo of the label.</source>
        <translation>Schließen Sie eine Kamera an oder nehmen Sie „Bild scannen…“ mit einem Foto des Etiketts.</translation>
    </message>
    <message>
        <source>“%1” belongs to another inventory.</source>
        <translation>„%1“ gehört zu einem anderen Inventar.</translation>
    </message>
    <message>
        <source>%1 is a room’s label, not an item’s.</source>
        <translation>%1 ist das Etikett eines Raums, nicht eines Gegenstands.</translation>
    </message>
    <message>
        <source>Several items carry the code “%1”: scan an item’s own label.</source>
        <translation>Mehrere Gegenstände tragen den Code „%1“: Scannen Sie das eigene Etikett eines Gegenstands.</translation>
    </message>
    <message>
        <source>The item labelled %1 was deleted.</source>
        <translation>Der Gegenstand mit dem Etikett %1 wurde gelöscht.</translation>
    </message>
    <message>
        <source>%1 is in %2 already.</source>
        <translation>%1 ist schon in %2.</translation>
    </message>
    <message>
        <source>Move Scanned Items</source>
        <translation>Gescannte Gegenstände verschieben</translation>
    </message>
    <message>
        <source>%1, from %2</source>
        <translation>%1, aus %2</translation>
    </message>
    <message>
        <source>Choose a room in the sidebar first.</source>
        <translation>Wählen Sie zuerst in der Seitenleiste einen Raum.</translation>
    </message>
    <message>
        <source>The scanned items move into the room that is chosen.</source>
        <translation>Die gescannten Gegenstände kommen in den gewählten Raum.</translation>
    </message>
    <message>
        <source>Moved %1.</source>
        <translation>%1 verschoben.</translation>
    </message>
    <message>
        <source>Scan the labels with a barcode scanner.</source>
        <translation>Scannen Sie die Etiketten mit einem Barcode-Scanner.</translation>
    </message>
</context>
<context>
    <name>OWMainWindow</name>
    <message>
        <source>About Belvane</source>
        <translation>Über Belvane</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Belvane %1&lt;/h3&gt;&lt;p&gt;A home inventory: everything you own, building by building and room by room.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Belvane %1&lt;/h3&gt;&lt;p&gt;Eine Haushaltsinventur: alles, was Sie besitzen, Gebäude für Gebäude und Raum für Raum.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search items</source>
        <translation>Gegenstände suchen</translation>
    </message>
    <message>
        <source>&amp;About Belvane</source>
        <translation>Über &amp;Belvane</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
</context>
<context>
    <name>OWMaintenanceTaskDialog</name>
    <message>
        <source>Add Upkeep Task</source>
        <translation>Wartungsaufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Change the filter</source>
        <translation>Filter wechseln</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>Wochen</translation>
    </message>
    <message>
        <source>months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>Last done on:</source>
        <translation>Zuletzt erledigt am:</translation>
    </message>
    <message>
        <source>&amp;Task:</source>
        <translation>&amp;Aufgabe:</translation>
    </message>
    <message>
        <source>&amp;Every:</source>
        <translation>&amp;Alle:</translation>
    </message>
    <message>
        <source>&amp;Notes:</source>
        <translation>&amp;Notizen:</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>Aufgabe hinzufügen</translation>
    </message>
</context>
<context>
    <name>OWMarkAsDoneDialog</name>
    <message>
        <source>Mark “%1” as Done</source>
        <translation>„%1“ als erledigt markieren</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Wählen …</translation>
    </message>
    <message>
        <source>&amp;Done on:</source>
        <translation>&amp;Erledigt am:</translation>
    </message>
    <message>
        <source>&amp;Cost:</source>
        <translation>&amp;Kosten:</translation>
    </message>
    <message>
        <source>N&amp;ote:</source>
        <translation>N&amp;otiz:</translation>
    </message>
    <message>
        <source>Invoice or &amp;file:</source>
        <translation>Rechnung oder &amp;Datei:</translation>
    </message>
    <message>
        <source>Mark as Done</source>
        <translation>Als erledigt markieren</translation>
    </message>
    <message>
        <source>Choose the Invoice or File</source>
        <translation>Rechnung oder Datei wählen</translation>
    </message>
</context>
<context>
    <name>OWNominatimSearch</name>
    <message>
        <source>The search service&apos;s answer could not be read (%1).</source>
        <translation>Die Antwort des Suchdienstes konnte nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>The search service&apos;s answer could not be read (not a list).</source>
        <translation>Die Antwort des Suchdienstes konnte nicht gelesen werden (keine Liste).</translation>
    </message>
    <message>
        <source>No place was found for this address.</source>
        <translation>Für diese Adresse wurde kein Ort gefunden.</translation>
    </message>
    <message>
        <source>The search service&apos;s answer gives no position for the place.</source>
        <translation>Die Antwort des Suchdienstes nennt keine Position für den Ort.</translation>
    </message>
    <message>
        <source>Online look-ups are turned off.</source>
        <translation>Online-Abfragen sind ausgeschaltet.</translation>
    </message>
    <message>
        <source>The address is empty.</source>
        <translation>Die Adresse ist leer.</translation>
    </message>
    <message>
        <source>The search service answered %1 %2.</source>
        <translation>Der Suchdienst antwortete %1 %2.</translation>
    </message>
</context>
<context>
    <name>OWPictureDialog</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>No picture yet.
Choose a file to start.</source>
        <translation>Noch kein Bild.
Wählen Sie zuerst eine Datei.</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Edit Picture</source>
        <translation>Bild bearbeiten</translation>
    </message>
    <message>
        <source>Rotate &amp;Left</source>
        <translation>Nach &amp;links drehen</translation>
    </message>
    <message>
        <source>Rotate &amp;Right</source>
        <translation>Nach &amp;rechts drehen</translation>
    </message>
    <message>
        <source>R&amp;eset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>Undo the crop and the rotation</source>
        <translation>Zuschnitt und Drehung zurücknehmen</translation>
    </message>
    <message>
        <source>Choose &amp;File…</source>
        <translation>&amp;Datei wählen …</translation>
    </message>
    <message>
        <source>Take &amp;Picture</source>
        <translation>&amp;Foto aufnehmen</translation>
    </message>
    <message>
        <source>&amp;Capture</source>
        <translation>&amp;Aufnehmen</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>Zu&amp;rück</translation>
    </message>
    <message>
        <source>Drag across the picture to crop it; click outside the crop to remove it.</source>
        <translation>Ziehen Sie über das Bild, um es zuzuschneiden; klicken Sie außerhalb, um den Zuschnitt aufzuheben.</translation>
    </message>
    <message>
        <source>The file “%1” could not be opened as a picture.</source>
        <translation>Die Datei „%1“ konnte nicht als Bild geöffnet werden.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Choose a Picture</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 Pixel</translation>
    </message>
    <message>
        <source>The camera could not take a picture.</source>
        <translation>Die Kamera konnte kein Foto aufnehmen.</translation>
    </message>
</context>
<context>
    <name>OWPortabilityController</name>
    <message>
        <source>Into the buildings their rows name; rows naming none into “%1”.</source>
        <translation>In die Gebäude, die ihre Zeilen nennen; Zeilen ohne Gebäude nach „%1“.</translation>
    </message>
    <message>
        <source>Into “%1”.</source>
        <translation>Nach „%1“.</translation>
    </message>
    <message>
        <source>New buildings: %1.</source>
        <translation>Neue Gebäude: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n items.</source>
        <translation>
            <numerusform>%n Gegenstand importiert.</numerusform>
            <numerusform>%n Gegenstände importiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Items of this building (*.csv)</source>
        <translation>Gegenstände dieses Gebäudes (*.csv)</translation>
    </message>
    <message>
        <source>Items of this building, with photos (*.csv)</source>
        <translation>Gegenstände dieses Gebäudes, mit Fotos (*.csv)</translation>
    </message>
    <message>
        <source>Items of all buildings (*.csv)</source>
        <translation>Gegenstände aller Gebäude (*.csv)</translation>
    </message>
    <message>
        <source>Items of all buildings, with photos (*.csv)</source>
        <translation>Gegenstände aller Gebäude, mit Fotos (*.csv)</translation>
    </message>
    <message>
        <source>Belvane Backup %1.zip</source>
        <translation>Belvane-Sicherung %1.zip</translation>
    </message>
    <message>
        <source>Back Up Inventory</source>
        <translation>Inventar sichern</translation>
    </message>
    <message>
        <source>Backing up the inventory…</source>
        <translation>Das Inventar wird gesichert …</translation>
    </message>
    <message>
        <source>The backup could not be written.</source>
        <translation>Die Sicherung konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The inventory is backed up.</source>
        <translation>Das Inventar ist gesichert.</translation>
    </message>
    <message>
        <source>“%1” holds %2.</source>
        <translation>„%1“ enthält %2.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Restore from Backup</source>
        <translation>Aus Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The backup could not be restored.</source>
        <translation>Die Sicherung konnte nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>You don’t have permission to write in “%1”.</source>
        <translation>Sie dürfen in „%1“ nicht schreiben.</translation>
    </message>
    <message>
        <source>Checking the backup…</source>
        <translation>Die Sicherung wird geprüft …</translation>
    </message>
    <message>
        <source>“%1” cannot be restored.</source>
        <translation>„%1“ kann nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Replace the inventory with this backup?</source>
        <translation>Das Inventar durch diese Sicherung ersetzen?</translation>
    </message>
    <message>
        <source>The backup was made on %1 by Belvane %2 and holds %3.

Your current inventory and attachments are kept beside it as a dated copy.</source>
        <translation>Die Sicherung wurde am %1 von Belvane %2 erstellt und enthält %3.

Ihr jetziges Inventar und seine Anhänge bleiben daneben als datierte Kopie erhalten.</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 um %2</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Another program has the inventory open. Quit it and try again.</source>
        <translation>Ein anderes Programm hat das Inventar geöffnet. Beenden Sie es und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The backup could not be restored; nothing was changed.</source>
        <translation>Die Sicherung konnte nicht wiederhergestellt werden; nichts wurde verändert.</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>Export Items as CSV</source>
        <translation>Gegenstände als CSV exportieren</translation>
    </message>
    <message>
        <source>The items could not be exported.</source>
        <translation>Die Gegenstände konnten nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Exported %1.</source>
        <translation>%1 exportiert.</translation>
    </message>
    <message>
        <source>item</source>
        <translation>Gegenstand</translation>
    </message>
    <message>
        <source>items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>“%1”, with the photos in “%2”.</source>
        <translation>„%1“, mit den Fotos in „%2“.</translation>
    </message>
    <message>
        <source>“%1”.</source>
        <translation>„%1“.</translation>
    </message>
    <message>
        <source>There is no building to import into.</source>
        <translation>Es gibt kein Gebäude, in das importiert werden kann.</translation>
    </message>
    <message>
        <source>Choose a building in the overview first.</source>
        <translation>Wählen Sie zuerst ein Gebäude in der Übersicht.</translation>
    </message>
    <message>
        <source>Import Items from CSV</source>
        <translation>Gegenstände aus CSV importieren</translation>
    </message>
    <message>
        <source>The file could not be imported.</source>
        <translation>Die Datei konnte nicht importiert werden.</translation>
    </message>
    <message>
        <source>The items could not be imported.</source>
        <translation>Die Gegenstände konnten nicht importiert werden.</translation>
    </message>
    <message>
        <source>The last automatic backup failed.</source>
        <translation>Die letzte automatische Sicherung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Belvane tries again when you next quit after a change.</source>
        <translation>Belvane versucht es erneut, wenn Sie das Programm das nächste Mal nach einer Änderung beenden.</translation>
    </message>
    <message>
        <source>Making the daily backup…</source>
        <translation>Die tägliche Sicherung wird erstellt …</translation>
    </message>
    <message>
        <source>Warranties and Upkeep</source>
        <translation>Garantien und Wartung</translation>
    </message>
    <message>
        <source>Export Calendar</source>
        <translation>Kalender exportieren</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>iCalendar-Dateien (*.ics)</translation>
    </message>
    <message>
        <source>The calendar could not be exported.</source>
        <translation>Der Kalender konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Exported the calendar.</source>
        <translation>Der Kalender wurde exportiert.</translation>
    </message>
    <message>
        <source>“%1”. Importing it again into a calendar application updates the events it made before.</source>
        <translation>„%1“. Wird er erneut in ein Kalenderprogramm importiert, aktualisiert er die zuvor angelegten Termine.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) in the attachments folder could not be carried, because the name is not valid text or it leads out of the folder: %1. Rename or move them and back up again.</source>
        <translation>
            <numerusform>%n Datei im Anhangsordner konnte nicht mitgenommen werden, weil ihr Name kein gültiger Text ist oder sie aus dem Ordner hinausführt: %1. Benennen Sie sie um oder verschieben Sie sie, und sichern Sie erneut.</numerusform>
            <numerusform>%n Dateien im Anhangsordner konnten nicht mitgenommen werden, weil ihr Name kein gültiger Text ist oder sie aus dem Ordner hinausführen: %1. Benennen Sie sie um oder verschieben Sie sie, und sichern Sie erneut.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OWPreferencesWindow</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Search as you type</source>
        <translation>Beim Tippen suchen</translation>
    </message>
    <message>
        <source>Search all details</source>
        <translation>Alle Details durchsuchen</translation>
    </message>
    <message>
        <source>Results follow every key you press; when off, press Return.</source>
        <translation>Die Ergebnisse folgen jedem Tastendruck; sonst drücken Sie die Eingabetaste.</translation>
    </message>
    <message>
        <source>Look in tags and item details as well as in names.</source>
        <translation>Auch Schlagwörter und Details durchsuchen, nicht nur Namen.</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Suche:</translation>
    </message>
    <message>
        <source>Show icons in the item list</source>
        <translation>Symbole in der Gegenstandsliste zeigen</translation>
    </message>
    <message>
        <source>Item list:</source>
        <translation>Gegenstandsliste:</translation>
    </message>
    <message>
        <source>A small picture beside each item&apos;s name.</source>
        <translation>Ein kleines Bild neben dem Namen jedes Gegenstands.</translation>
    </message>
    <message>
        <source>No Type Chosen</source>
        <translation>Kein Typ gewählt</translation>
    </message>
    <message>
        <source>New items start with this type.</source>
        <translation>Neue Gegenstände beginnen mit diesem Typ.</translation>
    </message>
    <message>
        <source>Default &amp;type:</source>
        <translation>Standard&amp;typ:</translation>
    </message>
    <message>
        <source>Types are shared by every building. Each type names the four details recorded for its items.</source>
        <translation>Typen gelten für alle Gebäude. Jeder Typ benennt die vier Details, die für seine Gegenstände erfasst werden.</translation>
    </message>
    <message>
        <source>Tags are shared by every building. Removing a tag takes it off every item that has it.</source>
        <translation>Schlagwörter gelten für alle Gebäude. Wer ein Schlagwort entfernt, nimmt es allen Gegenständen weg, die es tragen.</translation>
    </message>
    <message>
        <source>Add a tag</source>
        <translation>Ein Schlagwort hinzufügen</translation>
    </message>
    <message>
        <source>Add Tag</source>
        <translation>Schlagwort hinzufügen</translation>
    </message>
    <message>
        <source>Remove the selected tag from every item and delete it</source>
        <translation>Das ausgewählte Schlagwort von allen Gegenständen entfernen und löschen</translation>
    </message>
    <message>
        <source>Remove Tag</source>
        <translation>Schlagwort entfernen</translation>
    </message>
    <message>
        <source>New Tag</source>
        <translation>Neues Schlagwort</translation>
    </message>
    <message>
        <source>Tag name</source>
        <translation>Name des Schlagworts</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Default type</source>
        <translation>Standardtyp</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Show a map of the building&apos;s address</source>
        <translation>Eine Karte der Gebäudeadresse zeigen</translation>
    </message>
    <message>
        <source>Overview:</source>
        <translation>Übersicht:</translation>
    </message>
    <message>
        <source>Sends the building&apos;s address to an online map service (OpenStreetMap) and loads its map pictures. While this is off, nothing is sent.</source>
        <translation>Sendet die Adresse des Gebäudes an einen Online-Kartendienst (OpenStreetMap) und lädt dessen Kartenbilder. Solange dies aus ist, wird nichts gesendet.</translation>
    </message>
    <message>
        <source>Back up automatically</source>
        <translation>Automatisch sichern</translation>
    </message>
    <message>
        <source>Automatic:</source>
        <translation>Automatisch:</translation>
    </message>
    <message>
        <source>Once a day, when you quit after changes. The newest seven are kept.</source>
        <translation>Einmal am Tag, wenn Sie Belvane nach Änderungen beenden. Die neuesten sieben werden behalten.</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Backups folder</source>
        <translation>Ordner der Sicherungen</translation>
    </message>
    <message>
        <source>Back Up &amp;Now…</source>
        <translation>&amp;Jetzt sichern…</translation>
    </message>
    <message>
        <source>Keep a copy off this computer: from time to time, copy a backup to a USB drive, another computer or an online storage service. A backup on the same disk is lost with the disk.</source>
        <translation>Bewahren Sie eine Kopie außerhalb dieses Computers auf: Kopieren Sie ab und zu eine Sicherung auf einen USB-Stick, einen anderen Computer oder einen Online-Speicher. Eine Sicherung auf derselben Festplatte geht mit ihr verloren.</translation>
    </message>
    <message>
        <source>Mark CSV exports as UTF-8</source>
        <translation>CSV-Exporte als UTF-8 kennzeichnen</translation>
    </message>
    <message>
        <source>CSV export:</source>
        <translation>CSV-Export:</translation>
    </message>
    <message>
        <source>Begins the file with a byte-order mark, so that spreadsheet applications show accented letters correctly. Turn it off for tools that do not expect one.</source>
        <translation>Beginnt die Datei mit einer Byte-Reihenfolge-Markierung, damit Tabellenkalkulationen Umlaute und Akzente richtig zeigen. Schalten Sie es für Programme aus, die keine erwarten.</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Währung</translation>
    </message>
    <message>
        <source>Every amount of this inventory is in it.</source>
        <translation>Alle Beträge dieses Inventars sind in dieser Währung.</translation>
    </message>
    <message>
        <source>&amp;Currency:</source>
        <translation>&amp;Währung:</translation>
    </message>
    <message>
        <source>Remind me of warranties and upkeep</source>
        <translation>An Garantien und Wartung erinnern</translation>
    </message>
    <message>
        <source> days ahead</source>
        <translation> Tage im Voraus</translation>
    </message>
    <message>
        <source>Days ahead</source>
        <translation>Tage im Voraus</translation>
    </message>
    <message>
        <source>A desktop notification at most once a day about warranties that end and upkeep that falls due within these days; nothing is named twice in a week.</source>
        <translation>Höchstens einmal am Tag eine Mitteilung auf dem Desktop über Garantien, die enden, und Wartung, die innerhalb dieser Tage fällig wird; nichts wird zweimal in einer Woche genannt.</translation>
    </message>
    <message>
        <source>Reminders:</source>
        <translation>Erinnerungen:</translation>
    </message>
</context>
<context>
    <name>OWPreviewWindow</name>
    <message>
        <source>The file could not be found.</source>
        <translation>Die Datei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Only the beginning of this file is shown.</source>
        <translation>Nur der Anfang dieser Datei wird gezeigt.</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Open with Default Application</source>
        <translation>Mit Standardprogramm öffnen</translation>
    </message>
</context>
<context>
    <name>OWPrintLabelsDialog</name>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Nichts</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Etiketten</translation>
    </message>
    <message>
        <source>Print Labels</source>
        <translation>Etiketten drucken</translation>
    </message>
    <message>
        <source>Labels &amp;for:</source>
        <translation>Etiketten &amp;für:</translation>
    </message>
    <message>
        <source>Custom grid</source>
        <translation>Eigenes Raster</translation>
    </message>
    <message>
        <source>&amp;Layout:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>The first free label of a part-used sheet, counted across each row from the top left.</source>
        <translation>Das erste freie Etikett eines angebrochenen Bogens, zeilenweise von links oben gezählt.</translation>
    </message>
    <message>
        <source>&amp;Start at label:</source>
        <translation>&amp;Beginnen bei Etikett:</translation>
    </message>
    <message>
        <source>A4 (210 × 297 mm)</source>
        <translation>A4 (210 × 297 mm)</translation>
    </message>
    <message>
        <source>Letter (8½ × 11 in)</source>
        <translation>Letter (8½ × 11 Zoll)</translation>
    </message>
    <message>
        <source>&amp;Paper:</source>
        <translation>&amp;Papier:</translation>
    </message>
    <message>
        <source>across, </source>
        <translation>nebeneinander, </translation>
    </message>
    <message>
        <source>down</source>
        <translation>untereinander</translation>
    </message>
    <message>
        <source>&amp;Labels:</source>
        <translation>&amp;Etiketten:</translation>
    </message>
    <message>
        <source>&amp;Top, bottom margins:</source>
        <translation>Ränder &amp;oben, unten:</translation>
    </message>
    <message>
        <source>Left, &amp;right margins:</source>
        <translation>Ränder &amp;links, rechts:</translation>
    </message>
    <message>
        <source>&amp;Gaps across, down:</source>
        <translation>&amp;Abstände waagrecht, senkrecht:</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>Druck&amp;vorschau …</translation>
    </message>
    <message>
        <source>&amp;Export as PDF…</source>
        <translation>Als PDF &amp;exportieren …</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Labels: %1, one a page.</source>
        <translation>Etiketten: %1, eines je Seite.</translation>
    </message>
    <message>
        <source>Labels: %1, sheets: %2.</source>
        <translation>Etiketten: %1, Bogen: %2.</translation>
    </message>
    <message>
        <source>The labels could not be printed.</source>
        <translation>Die Etiketten konnten nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Labels – %1.pdf</source>
        <translation>Etiketten – %1.pdf</translation>
    </message>
    <message>
        <source>Export as PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>PDF Documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>The labels could not be exported as PDF.</source>
        <translation>Die Etiketten konnten nicht als PDF exportiert werden.</translation>
    </message>
</context>
<context>
    <name>OWPrintableReportView</name>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>The report&apos;s rows as they will be printed</source>
        <translation>Die Zeilen des Berichts, wie sie gedruckt werden</translation>
    </message>
</context>
<context>
    <name>OWReplyGuard</name>
    <message>
        <source>The map service sent an answer larger than %1; it was not used. Check the service address in the preferences.</source>
        <translation>Der Kartendienst schickte eine Antwort größer als %1; sie wurde nicht verwendet. Prüfen Sie die Adresse des Dienstes in den Einstellungen.</translation>
    </message>
    <message>
        <source>The map service sent the request on to another server, which Belvane does not follow. Check the service address in the preferences.</source>
        <translation>Der Kartendienst leitete die Anfrage an einen anderen Server weiter, dem Belvane nicht folgt. Prüfen Sie die Adresse des Dienstes in den Einstellungen.</translation>
    </message>
</context>
<context>
    <name>OWReminderDigest</name>
    <message>
        <source>%1 and one more</source>
        <translation>%1 und ein weiteres</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>A warranty ends soon</source>
        <translation>Eine Garantie endet bald</translation>
    </message>
    <message>
        <source>%1 warranties end soon</source>
        <translation>%1 Garantien enden bald</translation>
    </message>
    <message>
        <source>Upkeep is due</source>
        <translation>Wartung ist fällig</translation>
    </message>
    <message>
        <source>%1 upkeep tasks are due</source>
        <translation>%1 Wartungsaufgaben sind fällig</translation>
    </message>
    <message>
        <source>Warranties and upkeep</source>
        <translation>Garantien und Wartung</translation>
    </message>
    <message>
        <source>1 warranty ends within %1 days: %2</source>
        <translation>1 Garantie endet innerhalb von %1 Tagen: %2</translation>
    </message>
    <message>
        <source>%1 warranties end within %2 days: %3</source>
        <translation>%1 Garantien enden innerhalb von %2 Tagen: %3</translation>
    </message>
    <message>
        <source>1 upkeep task overdue or due within %1 days: %2</source>
        <translation>1 Wartungsaufgabe überfällig oder fällig innerhalb von %1 Tagen: %2</translation>
    </message>
    <message>
        <source>%1 upkeep tasks overdue or due within %2 days: %3</source>
        <translation>%1 Wartungsaufgaben überfällig oder fällig innerhalb von %2 Tagen: %3</translation>
    </message>
</context>
<context>
    <name>OWReminderService</name>
    <message>
        <source>Show Warranties</source>
        <translation>Garantien anzeigen</translation>
    </message>
    <message>
        <source>Show Upkeep</source>
        <translation>Wartung anzeigen</translation>
    </message>
</context>
<context>
    <name>OWReportCommand</name>
    <message>
        <source>there is no inventory at %1</source>
        <translation>unter %1 gibt es kein Inventar</translation>
    </message>
    <message>
        <source>cannot open the inventory: %1</source>
        <translation>das Inventar kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>there is no building named “%1”</source>
        <translation>es gibt kein Gebäude namens „%1“</translation>
    </message>
    <message>
        <source>the inventory has no building to report on</source>
        <translation>das Inventar hat kein Gebäude für einen Bericht</translation>
    </message>
    <message>
        <source>the building “%1” has no room named “%2”</source>
        <translation>das Gebäude „%1“ hat keinen Raum namens „%2“</translation>
    </message>
    <message>
        <source>the building “%1” has no collection named “%2”</source>
        <translation>das Gebäude „%1“ hat keine Sammlung namens „%2“</translation>
    </message>
    <message>
        <source>cannot write the report: %1</source>
        <translation>der Bericht kann nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>OWReportContents</name>
    <message>
        <source>Room Report: %1</source>
        <translation>Raumbericht: %1</translation>
    </message>
    <message>
        <source>Collection Report: %1</source>
        <translation>Sammlungsbericht: %1</translation>
    </message>
    <message>
        <source>Building Report</source>
        <translation>Gebäudebericht</translation>
    </message>
</context>
<context>
    <name>OWReportPdfExport</name>
    <message>
        <source>The file “%1” could not be written: %2</source>
        <translation>Die Datei „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The report was not exported.</source>
        <translation>Der Bericht wurde nicht exportiert.</translation>
    </message>
    <message>
        <source>The file “%1” could not be written.</source>
        <translation>Die Datei „%1“ konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>OWReportPrintJob</name>
    <message>
        <source>The page is too small for the report.</source>
        <translation>Die Seite ist zu klein für den Bericht.</translation>
    </message>
    <message>
        <source>The report could not be printed on this device.</source>
        <translation>Der Bericht konnte auf diesem Gerät nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>Gedruckt am %1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>OWReportRowLayout</name>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Value: %1</source>
        <translation>Wert: %1</translation>
    </message>
    <message>
        <source>Purchased: %1</source>
        <translation>Gekauft: %1</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Ort: %1</translation>
    </message>
    <message>
        <source>Total for %1</source>
        <translation>Summe für %1</translation>
    </message>
    <message>
        <source>Items: %1</source>
        <translation>Gegenstände: %1</translation>
    </message>
    <message>
        <source>Totals for %1</source>
        <translation>Summen für %1</translation>
    </message>
    <message>
        <source>Total Value: %1</source>
        <translation>Gesamtwert: %1</translation>
    </message>
    <message>
        <source>Rooms: %1</source>
        <translation>Räume: %1</translation>
    </message>
    <message>
        <source>Quantity: %1</source>
        <translation>Anzahl: %1</translation>
    </message>
    <message>
        <source>Condition: %1</source>
        <translation>Zustand: %1</translation>
    </message>
    <message>
        <source>Replacement: %1</source>
        <translation>Wiederbeschaffung: %1</translation>
    </message>
    <message>
        <source>Purchased from: %1</source>
        <translation>Gekauft bei: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Replacement total: %1</source>
        <translation>Wiederbeschaffung gesamt: %1</translation>
    </message>
    <message>
        <source>Serviced (%1): %2</source>
        <translation>Gewartet (%1): %2</translation>
    </message>
    <message>
        <source>total %1</source>
        <translation>zusammen %1</translation>
    </message>
</context>
<context>
    <name>OWReportWindow</name>
    <message>
        <source>Export as PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>PDF Documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Druck&amp;vorschau</translation>
    </message>
    <message>
        <source>&amp;Export as PDF…</source>
        <translation>Als PDF &amp;exportieren …</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>The report could not be exported as PDF.</source>
        <translation>Der Bericht konnte nicht als PDF exportiert werden.</translation>
    </message>
    <message>
        <source>Exporting page %1 of %2…</source>
        <translation>Seite %1 von %2 wird exportiert …</translation>
    </message>
    <message>
        <source>Print Report</source>
        <translation>Bericht drucken</translation>
    </message>
    <message>
        <source>The report could not be printed.</source>
        <translation>Der Bericht konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>Printing page %1 of %2…</source>
        <translation>Seite %1 von %2 wird gedruckt …</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Preparing page 1 of %1…</source>
        <translation>Seite 1 von %1 wird vorbereitet …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preparing page %1 of %2…</source>
        <translation>Seite %1 von %2 wird vorbereitet …</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OWRoomEditor</name>
    <message>
        <source>New Room</source>
        <translation>Neuer Raum</translation>
    </message>
    <message>
        <source>Rename Room</source>
        <translation>Raum umbenennen</translation>
    </message>
    <message>
        <source>Edit Room</source>
        <translation>Raum bearbeiten</translation>
    </message>
</context>
<context>
    <name>OWRoomEditorView</name>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Icon:</source>
        <translation>&amp;Symbol:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>OWRoomOrCollectionDeletion</name>
    <message>
        <source>Delete this</source>
        <translation>Dies löschen</translation>
    </message>
    <message>
        <source>Delete Room</source>
        <translation>Raum löschen</translation>
    </message>
    <message>
        <source>Delete Collection</source>
        <translation>Sammlung löschen</translation>
    </message>
</context>
<context>
    <name>OWScanIntoRoomDialog</name>
    <message>
        <source>Scan Items into %1</source>
        <translation>Gegenstände in %1 scannen</translation>
    </message>
    <message>
        <source>Scan the label of each item to move it into %1. Undo puts every item back where it was.</source>
        <translation>Scannen Sie das Etikett jedes Gegenstands, um ihn nach %1 zu verschieben. „Widerrufen“ stellt alle Gegenstände zurück, wo sie waren.</translation>
    </message>
    <message>
        <source>Label code</source>
        <translation>Etikettencode</translation>
    </message>
    <message>
        <source>&amp;Code:</source>
        <translation>&amp;Code:</translation>
    </message>
    <message>
        <source>Moved:</source>
        <translation>Verschoben:</translation>
    </message>
    <message>
        <source>Scan with &amp;Camera…</source>
        <translation>Mit &amp;Kamera scannen…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>OWSourceListController</name>
    <message>
        <source>&amp;Edit…</source>
        <translation>&amp;Bearbeiten …</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Bericht</translation>
    </message>
    <message>
        <source>&amp;Delete…</source>
        <translation>&amp;Löschen …</translation>
    </message>
    <message>
        <source>ROOMS</source>
        <translation>RÄUME</translation>
    </message>
    <message>
        <source>COLLECTIONS</source>
        <translation>SAMMLUNGEN</translation>
    </message>
    <message>
        <source>Warranties</source>
        <translation>Garantien</translation>
    </message>
    <message>
        <source>Upkeep</source>
        <translation>Wartung</translation>
    </message>
</context>
<context>
    <name>OWSourceListView</name>
    <message>
        <source>Rooms and collections</source>
        <translation>Räume und Sammlungen</translation>
    </message>
</context>
<context>
    <name>OWStoreHealthMonitor</name>
    <message>
        <source>Your inventory file is damaged.</source>
        <translation>Ihre Inventardatei ist beschädigt.</translation>
    </message>
    <message>
        <source>Keep Working Read-Only</source>
        <translation>Nur lesend weiterarbeiten</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Belvane found damage in “%1” and stopped saving to it, so that what it holds does not get worse. Changes made now are kept in memory until it is repaired; quitting loses them.</source>
        <translation>Belvane hat Schäden in „%1“ gefunden und sichert nicht mehr hinein, damit der Inhalt nicht weiter leidet. Jetzt vorgenommene Änderungen bleiben im Speicher, bis die Datei repariert ist; beim Beenden gehen sie verloren.</translation>
    </message>
    <message>
        <source>Belvane checked “%1” and found parts of it that cannot be read correctly, as after a disk fault or a crash. To protect what is still there, Belvane will not save anything more into it.

Repair keeps a copy of the file as it is, rebuilds the damaged indexes from your data and then saves your changes. You can also keep working read-only: look things up, print and export, but changes you make will not be kept. Or quit now and restore a backup.</source>
        <translation>Belvane hat „%1“ geprüft und Teile gefunden, die sich nicht richtig lesen lassen, wie nach einem Plattenfehler oder Absturz. Um zu schützen, was noch da ist, sichert Belvane nichts mehr hinein.

„Reparieren“ bewahrt eine Kopie der Datei, wie sie ist, baut die beschädigten Verzeichnisse aus Ihren Daten neu auf und sichert dann Ihre Änderungen. Sie können auch nur lesend weiterarbeiten: nachschlagen, drucken und exportieren, doch Änderungen werden nicht behalten. Oder beenden Sie jetzt und stellen Sie eine Sicherung wieder her.</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparieren</translation>
    </message>
    <message>
        <source>Your inventory file is repaired.</source>
        <translation>Ihre Inventardatei ist repariert.</translation>
    </message>
    <message>
        <source>Belvane rebuilt the damaged parts of “%1” from your data, which was intact, and saved your changes into it. You can go on working as before.</source>
        <translation>Belvane hat die beschädigten Teile von „%1“ aus Ihren unversehrten Daten neu aufgebaut und Ihre Änderungen darin gesichert. Sie können wie gewohnt weiterarbeiten.</translation>
    </message>
    <message>
        <source>Belvane rebuilt the damaged parts of “%1” from your data, which was intact. Your changes are kept; save them again.</source>
        <translation>Belvane hat die beschädigten Teile von „%1“ aus Ihren unversehrten Daten neu aufgebaut. Ihre Änderungen bleiben erhalten; sichern Sie sie erneut.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Your inventory file could not be repaired.</source>
        <translation>Ihre Inventardatei konnte nicht repariert werden.</translation>
    </message>
    <message>
        <source>Your inventory file was not repaired.</source>
        <translation>Ihre Inventardatei wurde nicht repariert.</translation>
    </message>
    <message>
        <source>Before repairing “%1”, Belvane keeps a copy of it as it is, and that copy could not be written in %2: %3

Free some space there and choose Repair again, or keep working read-only, or quit.</source>
        <translation>Bevor Belvane „%1“ repariert, bewahrt es eine Kopie der Datei, wie sie ist, und diese Kopie konnte in %2 nicht geschrieben werden: %3

Schaffen Sie dort Platz und wählen Sie erneut „Reparieren“, oder arbeiten Sie nur lesend weiter, oder beenden Sie.</translation>
    </message>
    <message>
        <source>Belvane rebuilt the damaged parts of “%1” from your data, which was intact, and saved your changes into it. You can go on working as before. The file as it was before the repair is kept beside it as “%2”.</source>
        <translation>Belvane hat die beschädigten Teile von „%1“ aus Ihren Daten, die unversehrt waren, neu aufgebaut und Ihre Änderungen hineingesichert. Sie können wie zuvor weiterarbeiten. Die Datei, wie sie vor der Reparatur war, liegt daneben als „%2“.</translation>
    </message>
    <message>
        <source>Belvane rebuilt the damaged parts of “%1” from your data, which was intact. Your changes are kept; save them again. The file as it was before the repair is kept beside it as “%2”.</source>
        <translation>Belvane hat die beschädigten Teile von „%1“ aus Ihren Daten, die unversehrt waren, neu aufgebaut. Ihre Änderungen sind erhalten; sichern Sie sie erneut. Die Datei, wie sie vor der Reparatur war, liegt daneben als „%2“.</translation>
    </message>
    <message>
        <source>The damage in “%1” is in the data itself, not only in its indexes, so Belvane cannot rebuild it. Keep working read-only and export what you need, or quit and restore a backup (File ▸ Restore from Backup…). Changes made since the damage was found are not kept. The file as it was before the attempt is kept beside it as “%2”.</source>
        <translation>Der Schaden in „%1“ liegt in den Daten selbst, nicht nur in ihren Verzeichnissen, daher kann Belvane ihn nicht beheben. Arbeiten Sie nur lesend weiter und exportieren Sie, was Sie brauchen, oder beenden Sie und stellen Sie eine Sicherung wieder her (Datei ▸ Aus Sicherung wiederherstellen …). Änderungen seit dem Fund des Schadens werden nicht behalten. Die Datei, wie sie vor dem Versuch war, liegt daneben als „%2“.</translation>
    </message>
</context>
<context>
    <name>OWStoreRestorer</name>
    <message>
        <source>The restored store cannot be opened.</source>
        <translation>Der wiederhergestellte Speicher kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The restored store cannot be prepared: %1</source>
        <translation>Der wiederhergestellte Speicher kann nicht vorbereitet werden: %1</translation>
    </message>
    <message>
        <source>The restored files could not be written to the disk in “%1”.</source>
        <translation>Die wiederhergestellten Dateien konnten in „%1“ nicht auf die Platte geschrieben werden.</translation>
    </message>
    <message>
        <source>“%1” cannot be moved to “%2”.</source>
        <translation>„%1“ kann nicht nach „%2“ verschoben werden.</translation>
    </message>
    <message>
        <source>The record of the interrupted restore, “%1”, cannot be read.</source>
        <translation>Die Aufzeichnung der unterbrochenen Wiederherstellung, „%1“, kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>These could not be moved: %1.</source>
        <translation>Diese konnten nicht verschoben werden: %1.</translation>
    </message>
    <message>
        <source>It isn’t a Belvane inventory.</source>
        <translation>Sie ist kein Belvane-Inventar.</translation>
    </message>
</context>
<context>
    <name>OWTagTableModel</name>
    <message>
        <source>Tag</source>
        <translation>Schlagwort</translation>
    </message>
</context>
<context>
    <name>OWTagTokenField</name>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
</context>
<context>
    <name>OWTileLoader</name>
    <message>
        <source>The map picture could not be read.</source>
        <translation>Das Kartenbild konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>OWTileMapView</name>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>The map could not be loaded.</source>
        <translation>Die Karte konnte nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>OWTypeEditorController</name>
    <message>
        <source>&amp;Type:</source>
        <translation>&amp;Typ:</translation>
    </message>
    <message>
        <source>Choose a Type to Edit</source>
        <translation>Typ zum Bearbeiten wählen</translation>
    </message>
    <message>
        <source>&amp;New Type</source>
        <translation>&amp;Neuer Typ</translation>
    </message>
    <message>
        <source>Choose the icon of this type</source>
        <translation>Das Symbol dieses Typs wählen</translation>
    </message>
    <message>
        <source>Type icon</source>
        <translation>Typsymbol</translation>
    </message>
    <message>
        <source>Click the picture to choose another icon.</source>
        <translation>Klicken Sie auf das Bild, um ein anderes Symbol zu wählen.</translation>
    </message>
    <message>
        <source>For example: Bicycle</source>
        <translation>Zum Beispiel: Fahrrad</translation>
    </message>
    <message>
        <source>Na&amp;me:</source>
        <translation>Na&amp;me:</translation>
    </message>
    <message>
        <source>Brand</source>
        <translation>Marke</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>For example: %1</source>
        <translation>Zum Beispiel: %1</translation>
    </message>
    <message>
        <source>Detail &amp;%1:</source>
        <translation>Detail &amp;%1:</translation>
    </message>
    <message>
        <source>Every item of this type shows its details under these four labels. Changing a label keeps the details already entered.</source>
        <translation>Jeder Gegenstand dieses Typs zeigt seine Details unter diesen vier Bezeichnungen. Eine geänderte Bezeichnung behält die schon eingegebenen Details.</translation>
    </message>
    <message>
        <source>&amp;Delete Type</source>
        <translation>Typ &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Sichern</translation>
    </message>
    <message>
        <source>Choose a type from the menu to change its name, labels or icon, or click New Type to make one.</source>
        <translation>Wählen Sie einen Typ im Menü, um Name, Bezeichnungen oder Symbol zu ändern, oder klicken Sie auf „Neuer Typ“.</translation>
    </message>
    <message>
        <source>Choose an Icon</source>
        <translation>Symbol wählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Rename Type</source>
        <translation>Typ umbenennen</translation>
    </message>
    <message>
        <source>Edit Type</source>
        <translation>Typ bearbeiten</translation>
    </message>
    <message>
        <source>New Type</source>
        <translation>Neuer Typ</translation>
    </message>
    <message>
        <source>Delete Type</source>
        <translation>Typ löschen</translation>
    </message>
    <message>
        <source>Create a New Type</source>
        <translation>Neuen Typ anlegen</translation>
    </message>
    <message>
        <source>Error Deleting</source>
        <translation>Fehler beim Löschen</translation>
    </message>
    <message>
        <source>This type can&apos;t be deleted because it assigned to one or more items.</source>
        <translation>Dieser Typ kann nicht gelöscht werden, weil er einem oder mehreren Gegenständen zugewiesen ist.</translation>
    </message>
    <message>
        <source>Got It</source>
        <translation>Verstanden</translation>
    </message>
</context>
<context>
    <name>OWUnusedAttachmentsDialog</name>
    <message>
        <source>Remove Unused Attachment Files</source>
        <translation>Unbenutzte Anhangdateien entfernen</translation>
    </message>
    <message>
        <source>Files of attachments removed since Belvane was opened are not listed until its next launch, so that Undo can still bring them back. Moved files can be restored from the Trash.</source>
        <translation>Dateien von Anhängen, die seit dem Öffnen von Belvane entfernt wurden, erscheinen erst beim nächsten Start, damit „Widerrufen“ sie noch zurückholen kann. Verschobene Dateien lassen sich aus dem Papierkorb wiederherstellen.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>(empty folder)</source>
        <translation>(leerer Ordner)</translation>
    </message>
    <message>
        <source>&amp;Move to Trash</source>
        <translation>In den &amp;Papierkorb legen</translation>
    </message>
    <message>
        <source>One attachment copy is no longer used by any item and takes %1. If it stays checked, it is moved to the Trash.</source>
        <translation>Eine Anhangkopie gehört zu keinem Gegenstand mehr und belegt %1. Bleibt sie angekreuzt, wird sie in den Papierkorb gelegt.</translation>
    </message>
    <message>
        <source>%1 attachment copies are no longer used by any item and take %2 in all. The checked ones are moved to the Trash.</source>
        <translation>%1 Anhangkopien gehören zu keinem Gegenstand mehr und belegen zusammen %2. Die angekreuzten werden in den Papierkorb gelegt.</translation>
    </message>
    <message>
        <source>There are no unused attachment files.</source>
        <translation>Es gibt keine unbenutzten Anhangdateien.</translation>
    </message>
    <message>
        <source>Every file in the attachment folder belongs to an item&apos;s attachment.</source>
        <translation>Jede Datei im Anhangordner gehört zu einem Anhang eines Gegenstands.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>One file could not be moved to the Trash.</source>
        <translation>Eine Datei konnte nicht in den Papierkorb gelegt werden.</translation>
    </message>
    <message>
        <source>%1 files could not be moved to the Trash.</source>
        <translation>%1 Dateien konnten nicht in den Papierkorb gelegt werden.</translation>
    </message>
    <message>
        <source>They stay in the attachment folder (%1): %2. The desktop may have no Trash for that disk.</source>
        <translation>Sie bleiben im Anhangordner (%1): %2. Die Arbeitsumgebung hat für diese Festplatte womöglich keinen Papierkorb.</translation>
    </message>
</context>
<context>
    <name>OWUpkeepCsvExporter</name>
    <message>
        <source>“%1” cannot be written: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>OWUpkeepEditor</name>
    <message>
        <source>Add Upkeep Task</source>
        <translation>Wartungsaufgabe hinzufügen</translation>
    </message>
    <message>
        <source>The cost cannot be read.</source>
        <translation>Die Kosten können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Mark as Done</source>
        <translation>Als erledigt markieren</translation>
    </message>
    <message>
        <source>“%1” could not be kept with the entry.</source>
        <translation>„%1“ konnte nicht beim Eintrag abgelegt werden.</translation>
    </message>
    <message>
        <source>The task was not marked as done. Check that the file can be read and that there is room on the disk, then try again.</source>
        <translation>Die Aufgabe wurde nicht als erledigt markiert. Prüfen Sie, ob die Datei lesbar ist und die Festplatte Platz hat, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Remove Upkeep Task</source>
        <translation>Wartungsaufgabe entfernen</translation>
    </message>
</context>
<context>
    <name>OWUpkeepPanel</name>
    <message>
        <source>Every day</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <source>Every %1 days</source>
        <translation>Alle %1 Tage</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Jede Woche</translation>
    </message>
    <message>
        <source>Every %1 weeks</source>
        <translation>Alle %1 Wochen</translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Jeden Monat</translation>
    </message>
    <message>
        <source>Every %1 months</source>
        <translation>Alle %1 Monate</translation>
    </message>
    <message>
        <source>Every year</source>
        <translation>Jedes Jahr</translation>
    </message>
    <message>
        <source>Every %1 years</source>
        <translation>Alle %1 Jahre</translation>
    </message>
    <message>
        <source>No upkeep tasks.</source>
        <translation>Keine Wartungsaufgaben.</translation>
    </message>
    <message>
        <source>Upkeep tasks and their history</source>
        <translation>Wartungsaufgaben und ihr Verlauf</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Due / Cost</source>
        <translation>Fällig / Kosten</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Add Task…</source>
        <translation>Aufgabe hinzufügen …</translation>
    </message>
    <message>
        <source>Mark as Done…</source>
        <translation>Als erledigt markieren …</translation>
    </message>
    <message>
        <source>Remove Task</source>
        <translation>Aufgabe entfernen</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 · total %2</source>
        <translation>%1 · zusammen %2</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>%1 · file: %2</source>
        <translation>%1 · Datei: %2</translation>
    </message>
</context>
<context>
    <name>OWUrlOpener</name>
    <message>
        <source>No web browser could open the page.</source>
        <translation>Kein Webbrowser konnte die Seite öffnen.</translation>
    </message>
    <message>
        <source>Open this address in a browser of your choice:
%1</source>
        <translation>Öffnen Sie diese Adresse in einem Browser Ihrer Wahl:
%1</translation>
    </message>
    <message>
        <source>&amp;Copy Address</source>
        <translation>Adresse &amp;kopieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OWWelcomeWindow</name>
    <message>
        <source>Welcome to Belvane</source>
        <translation>Willkommen bei Belvane</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>Belvane keeps a record of everything you own, building by building and room by room: photos, values, warranties and receipts, ready for an insurance claim, a move or a repair.</source>
        <translation>Belvane verzeichnet alles, was Sie besitzen, Gebäude für Gebäude und Raum für Raum: Fotos, Werte, Garantien und Belege, bereit für einen Versicherungsfall, einen Umzug oder eine Reparatur.</translation>
    </message>
    <message>
        <source>Street, city, postal code</source>
        <translation>Straße, Ort, Postleitzahl</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Your First Building</source>
        <translation>Ihr erstes Gebäude</translation>
    </message>
    <message>
        <source>Start with the place where your things are: a house, a flat, a storage unit. You can add more buildings, and rooms for each, at any time.</source>
        <translation>Beginnen Sie mit dem Ort, an dem Ihre Sachen sind: ein Haus, eine Wohnung, ein Lagerraum. Weitere Gebäude und ihre Räume können Sie jederzeit hinzufügen.</translation>
    </message>
    <message>
        <source>Start Using Belvane</source>
        <translation>Belvane verwenden</translation>
    </message>
    <message>
        <source>You’re All Set</source>
        <translation>Alles bereit</translation>
    </message>
    <message>
        <source>Your building is ready, with a room called “Unsorted” for anything you have not placed yet. Add rooms and items from the toolbar.</source>
        <translation>Ihr Gebäude ist bereit, mit einem Raum „Unsorted“ für alles, was Sie noch nicht zugeordnet haben. Räume und Gegenstände fügen Sie über die Werkzeugleiste hinzu.</translation>
    </message>
    <message>
        <source>&amp;Currency:</source>
        <translation>&amp;Währung:</translation>
    </message>
</context>
<context>
    <name>ObjectContext</name>
    <message>
        <source>The file “%1” couldn’t be opened.</source>
        <translation>Die Datei „%1“ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1.</source>
        <translation>Unter %1 steht etwas anderes als eine Datei.</translation>
    </message>
    <message>
        <source>You don’t have permission to view it.</source>
        <translation>Sie dürfen sie nicht ansehen.</translation>
    </message>
    <message>
        <source>You don’t have permission to change it.</source>
        <translation>Sie dürfen sie nicht ändern.</translation>
    </message>
    <message>
        <source>It is damaged or cut short, as after a full disk, a crash or a copy that did not finish.</source>
        <translation>Sie ist beschädigt oder abgeschnitten, wie nach einer vollen Platte, einem Absturz oder einer Kopie, die nicht fertig wurde.</translation>
    </message>
    <message>
        <source>It isn’t a Belvane inventory.</source>
        <translation>Sie ist kein Belvane-Inventar.</translation>
    </message>
    <message>
        <source>It was saved by a newer version of Belvane.</source>
        <translation>Sie wurde von einer neueren Version von Belvane gesichert.</translation>
    </message>
    <message>
        <source>It couldn’t be updated for this version of Belvane: %1</source>
        <translation>Sie konnte nicht für diese Version von Belvane aktualisiert werden: %1</translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be saved.</source>
        <translation>Die Datei „%1“ konnte nicht gesichert werden.</translation>
    </message>
    <message>
        <source>The store is not open.</source>
        <translation>Der Speicher ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>“%1” isn’t a currency code.</source>
        <translation>„%1“ ist kein Währungscode.</translation>
    </message>
    <message>
        <source>“%1” already exists.</source>
        <translation>„%1“ gibt es schon.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Die Platte ist voll.</translation>
    </message>
    <message>
        <source>The disk that holds “%1” is full, and Belvane needs a little room there to open the inventory. Free some space on it (empty the trash, or move large files elsewhere), then open Belvane again.</source>
        <translation>Die Platte, auf der „%1“ liegt, ist voll, und Belvane braucht dort etwas Platz, um das Inventar zu öffnen. Schaffen Sie darauf Platz (leeren Sie den Papierkorb oder verschieben Sie große Dateien anderswohin), und öffnen Sie Belvane dann erneut.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Choose a room or a collection on the left, or search for an item.</source>
        <translation>Wählen Sie links einen Raum oder eine Sammlung, oder suchen Sie einen Gegenstand.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Sichern</translation>
    </message>
    <message>
        <source>&amp;Edit Item…</source>
        <translation>Gegenstand &amp;bearbeiten …</translation>
    </message>
    <message>
        <source>&amp;Delete Item…</source>
        <translation>Gegenstand &amp;löschen …</translation>
    </message>
    <message>
        <source>as &amp;List</source>
        <translation>als &amp;Liste</translation>
    </message>
    <message>
        <source>as &amp;Photos</source>
        <translation>als &amp;Fotos</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Widerrufen</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Wieder&amp;holen</translation>
    </message>
    <message>
        <source>Import Version 1 Data</source>
        <translation>Daten der Version 1 importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Looking for version 1 data…</source>
        <translation>Daten der Version 1 werden gesucht …</translation>
    </message>
    <message>
        <source>Importing version 1 data…</source>
        <translation>Daten der Version 1 werden importiert …</translation>
    </message>
    <message>
        <source>Rooms: %1 of %2</source>
        <translation>Räume: %1 von %2</translation>
    </message>
    <message>
        <source>Collections: %1 of %2</source>
        <translation>Sammlungen: %1 von %2</translation>
    </message>
    <message>
        <source>Items: %1</source>
        <translation>Gegenstände: %1</translation>
    </message>
    <message>
        <source>Back &amp;Up Inventory…</source>
        <translation>Inventar si&amp;chern …</translation>
    </message>
    <message>
        <source>Res&amp;tore from Backup…</source>
        <translation>Aus Sicherung &amp;wiederherstellen …</translation>
    </message>
    <message>
        <source>E&amp;xport Items as CSV…</source>
        <translation>Gegenstände als CSV e&amp;xportieren …</translation>
    </message>
    <message>
        <source>Import Version &amp;1 Data…</source>
        <translation>Daten der Version &amp;1 importieren …</translation>
    </message>
    <message>
        <source>Dupli&amp;cate Item</source>
        <translation>Gegenstand &amp;duplizieren</translation>
    </message>
    <message>
        <source>Match &amp;Case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Search options</source>
        <translation>Suchoptionen</translation>
    </message>
    <message>
        <source>Belvane Backups (*.zip)</source>
        <translation>Belvane-Sicherungen (*.zip)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The disk is full. Free some disk space, then save again.</source>
        <translation>Die Festplatte ist voll. Schaffen Sie Platz und sichern Sie dann erneut.</translation>
    </message>
    <message>
        <source>Another program is using the inventory file. Close it, then save again.</source>
        <translation>Ein anderes Programm verwendet die Inventardatei. Schließen Sie es und sichern Sie dann erneut.</translation>
    </message>
    <message>
        <source>Belvane may not write to the inventory file. Check the permissions of its folder, then save again.</source>
        <translation>Belvane darf die Inventardatei nicht schreiben. Prüfen Sie die Rechte ihres Ordners und sichern Sie dann erneut.</translation>
    </message>
    <message>
        <source>Your changes are kept. Try to save again; if that fails too, quit and reopen Belvane.</source>
        <translation>Ihre Änderungen bleiben erhalten. Versuchen Sie erneut zu sichern; schlägt auch das fehl, beenden Sie Belvane und öffnen Sie es neu.</translation>
    </message>
    <message>
        <source>Re&amp;port for Building</source>
        <translation>Berich&amp;t für das Gebäude</translation>
    </message>
    <message>
        <source>Report for S&amp;election</source>
        <translation>Bericht für die &amp;Auswahl</translation>
    </message>
    <message>
        <source>I&amp;mport Items from CSV…</source>
        <translation>Gegenstände aus CSV i&amp;mportieren …</translation>
    </message>
    <message>
        <source>Prefere&amp;nces…</source>
        <translation>&amp;Einstellungen…</translation>
    </message>
    <message>
        <source>Match Case is on: “hammer” does not find “Hammer”. Click to ignore case and accents.</source>
        <translation>Groß-/Kleinschreibung wird beachtet: „hammer“ findet „Hammer“ nicht. Klicken, um Schreibung und Akzente zu ignorieren.</translation>
    </message>
    <message>
        <source>Match Case is off: the search ignores case and accents (“cafe” finds “Café”). Click to match them exactly.</source>
        <translation>Groß-/Kleinschreibung wird nicht beachtet: Die Suche ignoriert Schreibung und Akzente („cafe“ findet „Café“). Klicken, um genau zu vergleichen.</translation>
    </message>
    <message>
        <source>C&amp;laim Report…</source>
        <translation>Sc&amp;hadensbericht …</translation>
    </message>
    <message>
        <source>Export Claim Sprea&amp;dsheet…</source>
        <translation>Schadenstabelle ex&amp;portieren …</translation>
    </message>
    <message>
        <source>Export Calendar &amp;File…</source>
        <translation>Kale&amp;nder exportieren …</translation>
    </message>
</context>
<context>
    <name>StoreSchema</name>
    <message>
        <source>table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>view</source>
        <translation>Sicht</translation>
    </message>
    <message>
        <source>the table</source>
        <translation>die Tabelle</translation>
    </message>
    <message>
        <source>the index</source>
        <translation>den Index</translation>
    </message>
    <message>
        <source>the trigger</source>
        <translation>den Trigger</translation>
    </message>
    <message>
        <source>the view</source>
        <translation>die Sicht</translation>
    </message>
    <message>
        <source>a table</source>
        <translation>eine Tabelle</translation>
    </message>
    <message>
        <source>an index</source>
        <translation>ein Index</translation>
    </message>
    <message>
        <source>a trigger</source>
        <translation>ein Trigger</translation>
    </message>
    <message>
        <source>a view</source>
        <translation>eine Sicht</translation>
    </message>
    <message>
        <source>Its layout cannot be compared with version %1 (%2).</source>
        <translation>Sein Aufbau lässt sich nicht mit Version %1 vergleichen (%2).</translation>
    </message>
    <message>
        <source>Its layout cannot be read (%1).</source>
        <translation>Sein Aufbau lässt sich nicht lesen (%1).</translation>
    </message>
    <message>
        <source>It lacks %1 “%2”.</source>
        <translation>Ihm fehlt %1 „%2“.</translation>
    </message>
    <message>
        <source>Its “%1” is %2, not %3.</source>
        <translation>Sein „%1“ ist %2, nicht %3.</translation>
    </message>
    <message>
        <source>Its %1 “%2” belongs to “%3”, not to “%4”.</source>
        <translation>%1 „%2“ gehört zu „%3“, nicht zu „%4“.</translation>
    </message>
    <message>
        <source>It holds %1 “%2” that Belvane does not make.</source>
        <translation>Er enthält %1 „%2“, die Belvane nicht anlegt.</translation>
    </message>
    <message>
        <source>Its table “%1” lacks the column “%2”.</source>
        <translation>Seiner Tabelle „%1“ fehlt die Spalte „%2“.</translation>
    </message>
    <message>
        <source>The column “%2” of its table “%1” is defined differently.</source>
        <translation>Die Spalte „%2“ seiner Tabelle „%1“ ist anders festgelegt.</translation>
    </message>
    <message>
        <source>Its table “%1” has a column “%2” that Belvane does not make.</source>
        <translation>Seine Tabelle „%1“ hat eine Spalte „%2“, die Belvane nicht anlegt.</translation>
    </message>
    <message>
        <source>Its %1 “%2” is defined differently.</source>
        <translation>%1 „%2“ ist anders festgelegt.</translation>
    </message>
</context>
<context>
    <name>SupHelper</name>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Aktualisierungen suchen …</translation>
    </message>
</context>
<context>
    <name>OWVersionOneImport</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>“%1” holds no version 1 data.</source>
        <translation>„%1“ enthält keine Daten der Version 1.</translation>
    </message>
    <message>
        <source>Choose the folder named Belvane that holds the folders Data, Collections, Images and Attachments of the previous version. Nothing has been changed.</source>
        <translation>Wählen Sie den Ordner namens Belvane mit den Ordnern Data, Collections, Images und Attachments der Vorgängerversion. Es wurde nichts verändert.</translation>
    </message>
    <message>
        <source>Copying the version 1 data to “%1”…</source>
        <translation>Die Daten der Version 1 werden nach „%1“ kopiert …</translation>
    </message>
    <message>
        <source>The import of the version 1 data stopped because the inventory could not be saved.</source>
        <translation>Der Import der Daten der Version 1 wurde angehalten, weil das Inventar nicht gesichert werden konnte.</translation>
    </message>
    <message>
        <source>Everything imported before this point is kept. %1</source>
        <translation>Alles bis hierhin Importierte bleibt erhalten. %1</translation>
    </message>
    <message>
        <source>Choose The Folder Named Belvane</source>
        <translation>Den Ordner namens Belvane wählen</translation>
    </message>
</context>
<context>
    <name>OWStoreOpener</name>
    <message>
        <source>The folder “%1” couldn’t be created.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>You don’t have permission to save in %1.</source>
        <translation>Sie dürfen nicht in %1 sichern.</translation>
    </message>
    <message>
        <source>Expected a folder to store application data, found a file (%1).</source>
        <translation>Für die Programmdaten wurde ein Ordner erwartet, aber eine Datei gefunden (%1).</translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be opened.</source>
        <translation>Die Datei „%1“ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Another Belvane process (number %1) is using it: a backup or an export from the command line, or a Belvane window that did not answer within a few seconds. Wait until it has finished, or switch to that window, then open Belvane again.</source>
        <translation>Ein anderer Belvane-Prozess (Nummer %1) verwendet es: eine Sicherung oder ein Export von der Befehlszeile oder ein Belvane-Fenster, das nicht binnen weniger Sekunden antwortete. Warten Sie, bis er fertig ist, oder wechseln Sie zu diesem Fenster, und öffnen Sie Belvane dann erneut.</translation>
    </message>
    <message>
        <source>The last restore was interrupted, and Belvane has finished it.</source>
        <translation>Die letzte Wiederherstellung wurde unterbrochen, und Belvane hat sie abgeschlossen.</translation>
    </message>
    <message>
        <source>Your inventory is now the one from the backup. The inventory that was there before is kept in “%1” under a name ending in “before restore” and the date.</source>
        <translation>Ihr Inventar ist jetzt das aus der Sicherung. Das Inventar, das vorher da war, liegt in „%1“ unter einem Namen, der auf „before restore“ und das Datum endet.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The last restore was interrupted, and Belvane has undone it.</source>
        <translation>Die letzte Wiederherstellung wurde unterbrochen, und Belvane hat sie rückgängig gemacht.</translation>
    </message>
    <message>
        <source>Part of the backup was no longer there, so Belvane put back the inventory and attachments you had before the restore: nothing was changed. To restore the backup, choose File ▸ Restore from Backup… again.</source>
        <translation>Ein Teil der Sicherung war nicht mehr da, daher hat Belvane das Inventar und die Anhänge zurückgelegt, die Sie vor der Wiederherstellung hatten: Nichts wurde geändert. Um die Sicherung wiederherzustellen, wählen Sie erneut Datei ▸ Aus Sicherung wiederherstellen ….</translation>
    </message>
    <message>
        <source>The last restore was interrupted, and Belvane could not finish it.</source>
        <translation>Die letzte Wiederherstellung wurde unterbrochen, und Belvane konnte sie nicht abschließen.</translation>
    </message>
    <message>
        <source>%1

Nothing was deleted: your inventory, the copy kept before the restore and the unpacked backup are in “%2”. Restore the backup again with File ▸ Restore from Backup…, or move the copy ending in “before restore” back to “%3”.</source>
        <translation>%1

Nichts wurde gelöscht: Ihr Inventar, die vor der Wiederherstellung bewahrte Kopie und die entpackte Sicherung liegen in „%2“. Stellen Sie die Sicherung erneut mit Datei ▸ Aus Sicherung wiederherstellen … wieder her, oder benennen Sie die Kopie, die auf „before restore“ endet, wieder in „%3“ um.</translation>
    </message>
    <message>
        <source>Choose a backup you made with File ▸ Back Up Inventory….</source>
        <translation>Wählen Sie eine Sicherung, die Sie mit Datei ▸ Inventar sichern … angelegt haben.</translation>
    </message>
    <message>
        <source>The newest automatic backup is “%1” in “%2”.</source>
        <translation>Die neueste automatische Sicherung ist „%1“ in „%2“.</translation>
    </message>
    <message>
        <source>%1

Belvane can put a backup in its place; the file as it is now is kept beside it, so nothing is lost. %2</source>
        <translation>%1

Belvane kann eine Sicherung an ihre Stelle setzen; die Datei, wie sie jetzt ist, bleibt daneben erhalten, damit nichts verloren geht. %2</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Aus Sicherung wiederherstellen …</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Restore from Backup</source>
        <translation>Aus Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Belvane Backups (*.zip)</source>
        <translation>Belvane-Sicherungen (*.zip)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>“%1” cannot be restored.</source>
        <translation>„%1“ kann nicht wiederhergestellt werden.</translation>
    </message>
</context>
<context>
    <name>OWPhotoFiles</name>
    <message>
        <source>The picture is too large to open.</source>
        <translation>Das Bild ist zu groß zum Öffnen.</translation>
    </message>
    <message>
        <source>The picture holds no pixels.</source>
        <translation>Das Bild enthält keine Pixel.</translation>
    </message>
    <message>
        <source>The WebP picture cannot be read.</source>
        <translation>Das WebP-Bild lässt sich nicht lesen.</translation>
    </message>
    <message>
        <source>The file holds no picture that Belvane can read.</source>
        <translation>Die Datei enthält kein Bild, das Belvane lesen kann.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The picture could not be stored.</source>
        <translation>Das Bild ließ sich nicht speichern.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>Es ist keine Datei.</translation>
    </message>
    <message>
        <source>The file is too large.</source>
        <translation>Die Datei ist zu groß.</translation>
    </message>
    <message>
        <source>There is no picture.</source>
        <translation>Es gibt kein Bild.</translation>
    </message>
    <message>
        <source>The photo has no original to keep.</source>
        <translation>Das Foto hat kein Original, das aufbewahrt werden könnte.</translation>
    </message>
    <message>
        <source>The folder “%1” cannot be made.</source>
        <translation>Der Ordner „%1“ lässt sich nicht anlegen.</translation>
    </message>
</context>
<context>
    <name>OWPhotoStrip</name>
    <message>
        <source>Add P&amp;hotos…</source>
        <translation>Fotos hinzu&amp;fügen …</translation>
    </message>
    <message>
        <source>Ta&amp;ke Picture…</source>
        <translation>Bild aufneh&amp;men …</translation>
    </message>
    <message>
        <source>Re&amp;move Photo</source>
        <translation>F&amp;oto entfernen</translation>
    </message>
    <message>
        <source>Mak&amp;e Main Photo</source>
        <translation>Zum Hau&amp;ptfoto machen</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Drag a photo to move it; drop picture files here to add them. Ctrl+Left and Ctrl+Right move the chosen photo, Delete removes it.</source>
        <translation>Ziehen Sie ein Foto, um es zu verschieben; legen Sie Bilddateien hier ab, um sie hinzuzufügen. Strg+Links und Strg+Rechts verschieben das gewählte Foto, Entf entfernt es.</translation>
    </message>
    <message>
        <source>Serial label, receipt, damage…</source>
        <translation>Typenschild, Beleg, Schaden …</translation>
    </message>
    <message>
        <source>C&amp;aption:</source>
        <translation>Be&amp;schriftung:</translation>
    </message>
    <message>
        <source>Main photo</source>
        <translation>Hauptfoto</translation>
    </message>
    <message>
        <source>Photo %1</source>
        <translation>Foto %1</translation>
    </message>
    <message>
        <source>“%1”: %2</source>
        <translation>„%1“: %2</translation>
    </message>
    <message>
        <source>Add Photo</source>
        <translation>Foto hinzufügen</translation>
    </message>
    <message>
        <source>Add Photos</source>
        <translation>Fotos hinzufügen</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be added as photos.</source>
        <translation>
            <numerusform>%n Datei ließ sich nicht als Foto hinzufügen.</numerusform>
            <numerusform>%n Dateien ließen sich nicht als Foto hinzufügen.</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The picture could not be added as a photo.</source>
        <translation>Das Bild ließ sich nicht als Foto hinzufügen.</translation>
    </message>
    <message>
        <source>Remove Photo</source>
        <translation>Foto entfernen</translation>
    </message>
    <message>
        <source>Move Photo</source>
        <translation>Foto verschieben</translation>
    </message>
    <message>
        <source>Choose Main Photo</source>
        <translation>Hauptfoto wählen</translation>
    </message>
    <message>
        <source>Edit Caption</source>
        <translation>Beschriftung bearbeiten</translation>
    </message>
    <message>
        <source>Change Photo</source>
        <translation>Foto ändern</translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.jpeg *.png *.webp *.heic *.heif *.gif *.bmp *.JPG *.JPEG *.PNG *.WEBP *.HEIC *.HEIF)</source>
        <translation>Bilder (*.jpg *.jpeg *.png *.webp *.heic *.heif *.gif *.bmp *.JPG *.JPEG *.PNG *.WEBP *.HEIC *.HEIF)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>OWPhotoViewer</name>
    <message>
        <source>◀ &amp;Previous</source>
        <translation>◀ &amp;Vorheriges</translation>
    </message>
    <message>
        <source>&amp;Next ▶</source>
        <translation>&amp;Nächstes ▶</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>&amp;Einpassen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Photo of %1</source>
        <translation>Foto von %1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>This photo cannot be shown.</source>
        <translation>Dieses Foto lässt sich nicht zeigen.</translation>
    </message>
</context>
<context>
    <name>OWDurableFile</name>
    <message>
        <source>A folder has that name.</source>
        <translation>Ein Ordner hat diesen Namen.</translation>
    </message>
    <message>
        <source>“%1” could not be written: %2</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>OWEditor</name>
    <message>
        <source>Do you want to save the changes you made to “%1”?</source>
        <translation>Möchten Sie die Änderungen an „%1“ sichern?</translation>
    </message>
    <message>
        <source>Your changes will be lost if you don&apos;t save them.</source>
        <translation>Ihre Änderungen gehen verloren, wenn Sie sie nicht sichern.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Nicht sichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>OWUpkeepCsvImporter</name>
    <message>
        <source>expected %1 fields, found %2</source>
        <translation>%1 Felder erwartet, %2 gefunden</translation>
    </message>
    <message>
        <source>the row names no task</source>
        <translation>die Zeile nennt keine Aufgabe</translation>
    </message>
    <message>
        <source>the task’s title is longer than %1 characters</source>
        <translation>der Titel der Aufgabe ist länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>the row names no item</source>
        <translation>die Zeile nennt keinen Gegenstand</translation>
    </message>
    <message>
        <source>“%1” is not a number from 1 to 9999 (Every)</source>
        <translation>„%1“ ist keine Zahl von 1 bis 9999 (Every)</translation>
    </message>
    <message>
        <source>“%1” is not days, weeks, months or years (Unit)</source>
        <translation>„%1“ ist weder days, weeks, months noch years (Unit)</translation>
    </message>
    <message>
        <source>“%1” is not a date like 2019-03-14 (Last Done)</source>
        <translation>„%1“ ist kein Datum wie 2019-03-14 (Last Done)</translation>
    </message>
    <message>
        <source>“%1” is not a date like 2019-03-14 (Done On)</source>
        <translation>„%1“ ist kein Datum wie 2019-03-14 (Done On)</translation>
    </message>
    <message>
        <source>“%1” is not an amount (Cost)</source>
        <translation>„%1“ ist kein Betrag (Cost)</translation>
    </message>
    <message>
        <source>the entry has no date (Done On)</source>
        <translation>der Eintrag hat kein Datum (Done On)</translation>
    </message>
    <message>
        <source>there is no item “%1” in “%2”</source>
        <translation>es gibt keinen Gegenstand „%1“ in „%2“</translation>
    </message>
    <message>
        <source>there is no item with the UID %1 (“%2”)</source>
        <translation>es gibt keinen Gegenstand mit der UID %1 („%2“)</translation>
    </message>
    <message>
        <source>“%1” does not hold upkeep tasks: its first row names no Task and no Item UID column.</source>
        <translation>„%1“ enthält keine Wartungsaufgaben: seine erste Zeile nennt keine Spalte Task und keine Spalte Item UID.</translation>
    </message>
    <message>
        <source>“%1” holds upkeep tasks, not items. Import the items file that was exported with it: its tasks come along.</source>
        <translation>„%1“ enthält Wartungsaufgaben, keine Gegenstände. Importieren Sie die Datei der Gegenstände, die mit ihr exportiert wurde: die Aufgaben kommen mit.</translation>
    </message>
    <message>
        <source>“%1” holds upkeep tasks, not items. Import “%2” beside it: its tasks come along.</source>
        <translation>„%1“ enthält Wartungsaufgaben, keine Gegenstände. Importieren Sie „%2“ daneben: die Aufgaben kommen mit.</translation>
    </message>
</context>
<context>
    <name>OWImportSummaryDialog</name>
    <message>
        <source>Import Version 1 Data</source>
        <translation>Daten der Version 1 importieren</translation>
    </message>
    <message>
        <source>The version 1 data was imported.</source>
        <translation>Die Daten der Version 1 wurden importiert.</translation>
    </message>
    <message>
        <source>Nothing was left out.</source>
        <translation>Nichts wurde ausgelassen.</translation>
    </message>
    <message numerus="yes">
        <source>Left out (%n):</source>
        <translation>
            <numerusform>Ausgelassen (%n):</numerusform>
            <numerusform>Ausgelassen (%n):</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy List</source>
        <translation>Liste kopieren</translation>
    </message>
    <message>
        <source>Arrived: %1.</source>
        <translation>Angekommen: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n room(s)</source>
        <translation>
            <numerusform>%n Raum</numerusform>
            <numerusform>%n Räume</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n Gegenstand</numerusform>
            <numerusform>%n Gegenstände</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <translation>
            <numerusform>%n Foto</numerusform>
            <numerusform>%n Fotos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n attachment(s)</source>
        <translation>
            <numerusform>%n Anhang</numerusform>
            <numerusform>%n Anhänge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n collection(s)</source>
        <translation>
            <numerusform>%n Sammlung</numerusform>
            <numerusform>%n Sammlungen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OWVersionOneImporter</name>
    <message>
        <source>The room file “%1” was left out: %2</source>
        <translation>Die Raumdatei „%1“ wurde ausgelassen: %2</translation>
    </message>
    <message>
        <source>The room file “%1” could not be read.</source>
        <translation>Die Raumdatei „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>“%1” in “%2” has no record of its own and was left out.</source>
        <translation>„%1“ in „%2“ hat keinen eigenen Eintrag und wurde ausgelassen.</translation>
    </message>
    <message>
        <source>The photo of “%1” was left out: %2</source>
        <translation>Das Foto von „%1“ wurde ausgelassen: %2</translation>
    </message>
    <message>
        <source>The photo of “%1” was not found: “%2”.</source>
        <translation>Das Foto von „%1“ wurde nicht gefunden: „%2“.</translation>
    </message>
    <message>
        <source>The photo of “%1” could not be read: “%2”.</source>
        <translation>Das Foto von „%1“ konnte nicht gelesen werden: „%2“.</translation>
    </message>
    <message>
        <source>The value of “%1” could not be read: “%2”.</source>
        <translation>Der Wert von „%1“ konnte nicht gelesen werden: „%2“.</translation>
    </message>
    <message>
        <source>The value of “%1” was left out: %2 is not an amount from 0 to %3.</source>
        <translation>Der Wert von „%1“ wurde ausgelassen: %2 ist kein Betrag von 0 bis %3.</translation>
    </message>
    <message>
        <source>An attachment of “%1” was left out: “%2” names no file of the version 1 folder.</source>
        <translation>Ein Anhang von „%1“ wurde ausgelassen: „%2“ nennt keine Datei des Ordners der Version 1.</translation>
    </message>
    <message>
        <source>The attachment “%1” of “%2” was left out: %3</source>
        <translation>Der Anhang „%1“ von „%2“ wurde ausgelassen: %3</translation>
    </message>
    <message>
        <source>The attachment “%1” of “%2” was not found: “%3”.</source>
        <translation>Der Anhang „%1“ von „%2“ wurde nicht gefunden: „%3“.</translation>
    </message>
    <message>
        <source>The attachment “%1” of “%2” could not be copied: %3</source>
        <translation>Der Anhang „%1“ von „%2“ konnte nicht kopiert werden: %3</translation>
    </message>
    <message>
        <source>The collection file “%1” could not be read (%2): the collection was made without its search.</source>
        <translation>Die Sammlungsdatei „%1“ konnte nicht gelesen werden (%2): Die Sammlung wurde ohne ihre Suche angelegt.</translation>
    </message>
    <message>
        <source>The collection file “%1” could not be read: the collection was made without its search.</source>
        <translation>Die Sammlungsdatei „%1“ konnte nicht gelesen werden: Die Sammlung wurde ohne ihre Suche angelegt.</translation>
    </message>
</context>
</TS>
