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
</TS>
