/*
 * Builds the catalogue of type icons from a fixed table that pairs an image name with a caption.
 * The table is walked from top to bottom, and each row goes through icon(), which asks
 * OWImageLibrary for the picture and packs name, picture and caption into a shared entry. Nothing
 * is cached, here or in OWImageLibrary, so each call of listOfIconTypes() loads and renders the
 * pictures again.
 */
#include "model/OWIconTypeModel.h"

#include "model/OWImageLibrary.h"

// Takes the picture at the library's default size of 64 by 64 pixels. The name is stored as given
// even when no picture is found, so a caller has to test iconImage for null; the entry itself is
// made either way.
std::shared_ptr<OWIconTypeModel> OWIconTypeModel::icon(const QString &name,
                                                       const QString &desc) const
{
    auto entry = std::make_shared<OWIconTypeModel>();
    entry->iconName = name;
    entry->iconImage = OWImageLibrary::image(name);
    entry->description = desc;
    return entry;
}

// The order of the rows is the order of the result. Rows are taken one for one: two rows with the
// same name and caption give two entries, so a name is no unique key. A name has to match an SVG
// in the resources, without its extension: "star" loads :/images/star.svg.
QList<std::shared_ptr<OWIconTypeModel>> OWIconTypeModel::listOfIconTypes()
{
    // Captions are shown exactly as written here.
    static const char *const entries[][2] = {
        {"star", "General Item"},
        {"microwave", "Appliance"},
        {"artwork", "Artwork"},
        {"award_star_gold_1", "Award"},
        {"yacht", "Boat"},
        {"baby_bottle", "Baby Item"},
        {"backpack", "backpack"},
        {"handbag", "Bag"},
        {"bed", "Bed"},
        {"find", "Binoculars"},
        {"anchor", "Boating"},
        {"board_game", "Board Game"},
        {"book", "Book"},
        {"bookshelf", "Bookshelf"},
        {"butterfly", "Butterfly"},
        {"camcorder", "Camcorder"},
        {"camera_black", "Camera"},
        {"camera_lens", "Camera - Lens"},
        {"car", "Car"},
        {"chair", "Chair"},
        {"tie", "Clothing - Formal"},
        {"shirt_polo", "Clothing - Shirt"},
        {"jacket", "Clothing - Jacket"},
        {"down_jacket", "Clothing - Heavy Jacket"},
        {"jeans", "Clothing - Pants"},
        {"shoe", "Clothing - Shoes"},
        {"shorts", "Clothing - Shorts"},
        {"network_adapter", "Computer Part"},
        {"curtain", "Curtain"},
        {"cutleries", "Cutlery"},
        {"desktop_network", "Desk"},
        {"dish", "Dish"},
        {"drive_cd_empty", "Drive"},
        {"e_book_reader_black", "E-Book Reader"},
        {"fire_extinguisher", "Fire Extinguisher"},
        {"flashdisk", "Flash Drive"},
        {"drawer", "Furnitire - Dresser"},
        {"fax", "Fax"},
        {"sofa", "Furniture - Couch"},
        {"drawer", "Furnitire - Dresser"},
        {"gps_automotive", "GPS"},
        {"gun", "Gun"},
        {"cards", "Game - Cards"},
        {"dice", "Game - Dice"},
        {"drink_empty", "Glass - Wine"},
        {"headphone", "Headphones"},
        {"drum", "Instrument = Drum"},
        {"acoustic_guitar", "Instrument - Guitar"},
        {"piano", "Instrument - Piano"},
        {"ipod", "iPod / MP3 Player"},
        {"ring", "Jewelry - Ring"},
        {"diamond", "Jewelry - Diamond"},
        {"joystick", "Joystick"},
        {"keyboard", "Keyboard"},
        {"torchere", "Lamp"},
        {"laptop", "Laptop"},
        {"luggage", "Luggage"},
        {"microscope", "Microscope"},
        {"stethoscope", "Medical Equipment"},
        {"film", "Movie"},
        {"monitor", "Monitor"},
        {"mouse_2", "Mouse"},
        {"palette", "Painting"},
        {"dog", "Pet"},
        {"blackberry_white", "Phone"},
        {"leaf_plant", "Plant"},
        {"printer", "Printer"},
        {"robot", "Robot"},
        {"cctv_camera", "Security System"},
        {"speakers", "Speakers"},
        {"sport", "Sports"},
        {"boxing_glove", "Sports - Boxing"},
        {"sport_basketball", "Sports - Basketball"},
        {"sport_football", "Sports - Football"},
        {"sport_golf", "Sports - Golf"},
        {"sport_8ball", "Sports - Pool"},
        {"sport_raquet", "Sports - Tennis"},
        {"sport_soccer", "Sports - Soccer"},
        {"teddy_bear", "Stuffed Animal"},
        {"ipad", "Tablet"},
        {"teapot", "Tea Kettle"},
        {"lcd_tv_off", "Television"},
        {"ax", "Tool - Axe"},
        {"broom", "Tool - Household"},
        {"hammer", "Tool - Hammer"},
        {"drill", "Tool - Power"},
        {"setting_tools", "Tools"},
        {"horse", "Toy"},
        {"controller", "Video Game"},
        {"trolley", "Wagon"},
        {"webcam", "Webcam"},
        {"weight", "Weights"},
    };
    // icon() is not static and needs an object to be called on; this one stays empty and does not
    // enter the list.
    const OWIconTypeModel maker;
    QList<std::shared_ptr<OWIconTypeModel>> list;
    // The size comes from the table itself, so a new row needs no second change here.
    list.reserve(int(std::size(entries)));
    // fromLatin1 makes one character of each byte, so a caption with multi-byte UTF-8 characters
    // would come out garbled.
    for (const auto &entry : entries)
        list.append(maker.icon(QString::fromLatin1(entry[0]), QString::fromLatin1(entry[1])));
    return list;
}
