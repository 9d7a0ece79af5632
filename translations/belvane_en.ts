<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>OWBackupReader</name>
    <message numerus="yes">
        <source>The backup’s store could not be checked within %n second(s); it is not what Belvane writes. Choose another backup.</source>
        <translation>
            <numerusform>The backup’s store could not be checked within %n second; it is not what Belvane writes. Choose another backup.</numerusform>
            <numerusform>The backup’s store could not be checked within %n seconds; it is not what Belvane writes. Choose another backup.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OWClaimReport</name>
    <message numerus="yes">
        <source>%n item(s) without a replacement cost are not in the replacement total.</source>
        <translation>
            <numerusform>%n item without a replacement cost is not in the replacement total.</numerusform>
            <numerusform>%n items without a replacement cost are not in the replacement total.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n year(s)</source>
        <translation>
            <numerusform>%n year</numerusform>
            <numerusform>%n years</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OWClaimScope</name>
    <message numerus="yes">
        <source>Selected items (%n)</source>
        <translation>
            <numerusform>Selected item (%n)</numerusform>
            <numerusform>Selected items (%n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OWCollectionViewController</name>
    <message numerus="yes">
        <source>No items match. %n items match when case is ignored.</source>
        <translation>
            <numerusform>No items match. %n item matches when case is ignored.</numerusform>
            <numerusform>No items match. %n items match when case is ignored.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OWImportSummaryDialog</name>
    <message numerus="yes">
        <source>Left out (%n):</source>
        <translation>
            <numerusform>Left out (%n):</numerusform>
            <numerusform>Left out (%n):</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n room(s)</source>
        <translation>
            <numerusform>%n room</numerusform>
            <numerusform>%n rooms</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <translation>
            <numerusform>%n photo</numerusform>
            <numerusform>%n photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n attachment(s)</source>
        <translation>
            <numerusform>%n attachment</numerusform>
            <numerusform>%n attachments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n collection(s)</source>
        <translation>
            <numerusform>%n collection</numerusform>
            <numerusform>%n collections</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OWPortabilityController</name>
    <message numerus="yes">
        <source>%n file(s) in the attachments folder could not be carried, because the name is not valid text or it leads out of the folder: %1. Rename or move them and back up again.</source>
        <translation>
            <numerusform>%n file in the attachments folder could not be carried, because its name is not valid text or it leads out of the folder: %1. Rename or move it and back up again.</numerusform>
            <numerusform>%n files in the attachments folder could not be carried, because their names are not valid text or they lead out of the folder: %1. Rename or move them and back up again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Imported %n items.</source>
        <translation>
            <numerusform>Imported %n item.</numerusform>
            <numerusform>Imported %n items.</numerusform>
        </translation>
    </message>
</context>
</TS>
