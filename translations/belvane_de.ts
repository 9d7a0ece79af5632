<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CBEditableImageView</name>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop or paste a photo; click for the photo commands.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop a photo here</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KTPreferencePanel</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWAppDelegate</name>
    <message>
        <source>Select Belvane Database to Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing is not available yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This version of Belvane cannot read data of the previous version yet. Your old data in “%1” has not been changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save changes while quitting. Quit anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitting now will lose any changes you have made since the last successful save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWAttachmentController</name>
    <message>
        <source>Add…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach a file to this item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the selected attachment (Delete)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview the selected attachment (Space)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File to Attach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying “%1”…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attaching File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” could not be attached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWAttachmentTableModel</name>
    <message>
        <source>Missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWBuildingEditorPage</name>
    <message>
        <source>Building</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leased</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ownership:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Year Built:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square &amp;Feet:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Building…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWBuildingViewController</name>
    <message>
        <source>Building:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square Feet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year Built</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWCollectionEditorView</name>
    <message>
        <source>Items of the type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items tagged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items whose name contains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items whose details contain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Match:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWCollectionViewController</name>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the items as a list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the items&apos; photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item photos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWConfirmDeleteView</name>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWHelpCommands</name>
    <message>
        <source>Belvane Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Start Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where Is My Data?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign Up for the Mailing List</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWInterfaceActionsController</name>
    <message>
        <source>Delete this</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete this building?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete this item?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add an item, a room, a collection or a building</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Building, item types, tags and more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the room or collection selected on the left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New &amp;Item…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New &amp;Room…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New &amp;Collection…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New &amp;Building…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit Building…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Building…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item &amp;Types…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;ags…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report a Bug…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Building</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Building</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWItemDetailPane</name>
    <message>
        <source>ACQUIRED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VALUE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROOM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TAGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NOTES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARRANTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWItemEditorPage</name>
    <message>
        <source>Date &amp;unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Room:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ac&amp;quired:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DETAILS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARRANTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Warranty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Years</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lifetime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Provider:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ontact:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TAGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NOTES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWItemListModel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Acquired</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWMainWindow</name>
    <message>
        <source>About Belvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h3&gt;Belvane %1&lt;/h3&gt;&lt;p&gt;A home inventory: everything you own, building by building and room by room.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit Belvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWPictureDialog</name>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No picture yet.
Choose a file to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate &amp;Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate &amp;Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;eset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo the crop and the rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose &amp;File…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take &amp;Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag across the picture to crop it; click outside the crop to remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file “%1” could not be opened as a picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera could not take a picture.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWPreferencesWindow</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search as you type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search all details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results follow every key you press; when off, press Return.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look in tags and item details as well as in names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show icons in the item list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item list:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A small picture beside each item&apos;s name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Type Chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New items start with this type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default &amp;type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync is not available on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This version of Belvane has no sync service, so your inventory stays on this computer. To keep a copy elsewhere, back up this folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync my inventory between my computers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the sync service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On this computer only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep data:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Types are shared by every building. Each type names the four details recorded for its items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags are shared by every building. Removing a tag takes it off every item that has it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the selected tag from every item and delete it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWPreviewWindow</name>
    <message>
        <source>The file could not be found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the beginning of this file is shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open with Default Application</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWRoomEditorView</name>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Icon:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWSourceListView</name>
    <message>
        <source>Rooms and collections</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWTagTableModel</name>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWTagTokenField</name>
    <message>
        <source>Tags</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWTypeEditorController</name>
    <message>
        <source>&amp;Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a Type to Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the icon of this type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click the picture to choose another icon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For example: Bicycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Na&amp;me:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For example: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail &amp;%1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every item of this type shows its details under these four labels. Changing a label keeps the details already entered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a type from the menu to change its name, labels or icon, or click New Type to make one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OWWelcomeWindow</name>
    <message>
        <source>Welcome to Belvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belvane keeps a record of everything you own, building by building and room by room: photos, values, warranties and receipts, ready for an insurance claim, a move or a repair.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Street, city, postal code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your First Building</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start with the place where your things are: a house, a flat, a storage unit. You can add more buildings, and rooms for each, at any time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Using Belvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You’re All Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your building is ready, with a room called “Unsorted” for anything you have not placed yet. Add rooms and items from the toolbar.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Choose a room or a collection on the left, or search for an item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preferences…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report for &amp;Building</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report for Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit Item…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Item…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>as &amp;List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>as &amp;Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SupHelper</name>
    <message>
        <source>Check for Updates…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
