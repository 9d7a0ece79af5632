#!/usr/bin/env node
// Extracts Belvane's icon artwork from the pinned npm icon sets into
// resources/images/<name>.svg, plus LICENSES.md and the licence texts.
//
// Usage:  cd tools/artwork && npm ci && node extract.mjs
//
// Node 20, no dependencies beyond the two icon-set packages. The script exits
// non-zero if a mapped icon is missing from its set, or if an icon uses SVG
// features that Qt SVG (the Tiny 1.2 renderer in Qt 6.4) cannot draw.

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const outDir = path.resolve(here, '../../resources/images');

// ---------------------------------------------------------------------------
// Icon sets. "fluent" is the primary set; "noto" is only used where Fluent has
// no suitable picture.
// ---------------------------------------------------------------------------
const SETS = {
  fluent: {
    pkg: '@iconify-json/fluent-emoji-flat',
    licenceFile: 'LICENSE-fluent-emoji-flat.txt',
  },
  noto: {
    pkg: '@iconify-json/noto',
    licenceFile: 'LICENSE-noto.txt',
  },
};

// ---------------------------------------------------------------------------
// App image name -> [set, icon name].
// Entries marked "stand-in" have no exact picture in either set; the closest
// recognisable one is used instead.
// ---------------------------------------------------------------------------
const MAP = {
  // --- Item type icons -----------------------------------------------------
  'star':                 ['fluent', 'star'],
  'microwave':            ['fluent', 'cooking'],              // stand-in: no microwave; frying pan = kitchen appliance
  'artwork':              ['fluent', 'framed-picture'],
  'award_star_gold_1':    ['fluent', '1st-place-medal'],
  'yacht':                ['fluent', 'sailboat'],
  'baby_bottle':          ['fluent', 'baby-bottle'],
  'backpack':             ['fluent', 'backpack'],
  'handbag':              ['fluent', 'handbag'],
  'bed':                  ['fluent', 'bed'],
  'find':                 ['fluent', 'magnifying-glass-tilted-left'],
  'anchor':               ['fluent', 'anchor'],
  'board_game':           ['fluent', 'chess-pawn'],
  'book':                 ['fluent', 'closed-book'],
  'bookshelf':            ['fluent', 'books'],
  'butterfly':            ['fluent', 'butterfly'],
  'camcorder':            ['fluent', 'video-camera'],
  'camera_black':         ['fluent', 'camera'],
  'camera_lens':          ['fluent', 'camera-with-flash'],    // stand-in: no lens on its own
  'car':                  ['fluent', 'automobile'],
  'chair':                ['fluent', 'chair'],
  'tie':                  ['fluent', 'necktie'],
  'shirt_polo':           ['fluent', 't-shirt'],              // collared shirt
  'jacket':               ['fluent', 'coat'],
  'down_jacket':          ['fluent', 'coat'],                 // stand-in: no padded jacket
  'jeans':                ['fluent', 'jeans'],
  'shoe':                 ['fluent', 'mans-shoe'],
  'shorts':               ['fluent', 'shorts'],
  'network_adapter':      ['fluent', 'wireless'],             // stand-in: network symbol
  'curtain':              ['fluent', 'window'],               // stand-in: no curtains; window
  'cutleries':            ['fluent', 'fork-and-knife'],
  'desktop_network':      ['fluent', 'desktop-computer'],
  'dish':                 ['fluent', 'fork-and-knife-with-plate'],
  'drive_cd_empty':       ['fluent', 'optical-disk'],
  'e_book_reader_black':  ['noto',   'mobile-phone'],         // stand-in: black hand-held screen device (Fluent's is not black)
  'fire_extinguisher':    ['fluent', 'fire-extinguisher'],
  'flashdisk':            ['fluent', 'floppy-disk'],          // stand-in: no USB stick; storage medium
  'drawer':               ['fluent', 'file-cabinet'],         // stand-in: chest of drawers
  'fax':                  ['fluent', 'fax-machine'],
  'sofa':                 ['fluent', 'couch-and-lamp'],
  'gps_automotive':       ['fluent', 'world-map'],            // stand-in: map for navigation
  'gun':                  ['fluent', 'water-pistol'],
  'cards':                ['fluent', 'joker'],
  'dice':                 ['fluent', 'game-die'],
  'drink_empty':          ['fluent', 'wine-glass'],
  'headphone':            ['fluent', 'headphone'],
  'drum':                 ['fluent', 'drum'],
  'acoustic_guitar':      ['fluent', 'guitar'],
  'piano':                ['fluent', 'musical-keyboard'],
  'ipod':                 ['fluent', 'radio'],                // stand-in: portable music player
  'ring':                 ['fluent', 'ring'],
  'diamond':              ['fluent', 'gem-stone'],
  'joystick':             ['fluent', 'joystick'],
  'keyboard':             ['fluent', 'keyboard'],
  'torchere':             ['fluent', 'light-bulb'],           // stand-in: no floor lamp on its own
  'laptop':               ['fluent', 'laptop'],
  'luggage':              ['fluent', 'luggage'],
  'microscope':           ['fluent', 'microscope'],
  'stethoscope':          ['fluent', 'stethoscope'],
  'film':                 ['fluent', 'film-frames'],
  'monitor':              ['fluent', 'desktop-computer'],
  'mouse_2':              ['fluent', 'computer-mouse'],
  'palette':              ['fluent', 'artist-palette'],
  'dog':                  ['fluent', 'dog'],
  'blackberry_white':     ['fluent', 'mobile-phone'],
  'leaf_plant':           ['fluent', 'potted-plant'],
  'printer':              ['fluent', 'printer'],
  'robot':                ['fluent', 'robot'],
  'cctv_camera':          ['fluent', 'video-camera'],         // stand-in: no security camera
  'speakers':             ['fluent', 'speaker-high-volume'],
  'sport':                ['fluent', 'trophy'],
  'boxing_glove':         ['fluent', 'boxing-glove'],
  'sport_basketball':     ['fluent', 'basketball'],
  'sport_football':       ['fluent', 'american-football'],
  'sport_golf':           ['fluent', 'flag-in-hole'],
  'sport_8ball':          ['fluent', 'pool-8-ball'],
  'sport_raquet':         ['fluent', 'tennis'],
  'sport_soccer':         ['fluent', 'soccer-ball'],
  'teddy_bear':           ['fluent', 'teddy-bear'],
  'ipad':                 ['fluent', 'mobile-phone'],         // stand-in: no tablet; hand-held touch screen
  'teapot':               ['fluent', 'teapot'],
  'lcd_tv_off':           ['fluent', 'television'],
  'ax':                   ['fluent', 'axe'],
  'broom':                ['fluent', 'broom'],
  'hammer':               ['fluent', 'hammer'],
  'drill':                ['fluent', 'screwdriver'],          // stand-in: no power drill
  'setting_tools':        ['fluent', 'hammer-and-wrench'],
  'horse':                ['fluent', 'horse'],
  'controller':           ['fluent', 'video-game'],
  'trolley':              ['fluent', 'shopping-cart'],
  'webcam':               ['fluent', 'video-camera'],         // stand-in: no webcam
  'weight':               ['fluent', 'person-lifting-weights'], // stand-in: no dumbbell on its own

  // --- Room icons (names shared with type icons are listed above) ----------
  'box_front':            ['fluent', 'package'],
  'toilet_pan':           ['fluent', 'toilet'],
  'door':                 ['fluent', 'door'],
  'computer':             ['fluent', 'desktop-computer'],
  'cutlery':              ['fluent', 'fork-and-knife'],
  'stairs':               ['fluent', 'ladder'],               // stand-in: no staircase
  'luggage_brown':        ['fluent', 'luggage'],
  'music':                ['fluent', 'musical-note'],
  'safe':                 ['fluent', 'locked'],               // stand-in: padlock for a safe
  'remote':               ['fluent', 'television'],
  'toolbox':              ['fluent', 'toolbox'],
  'bin_closed':           ['fluent', 'wastebasket'],
  'box_open':             ['fluent', 'card-file-box'],        // stand-in: open box with contents
  'tree':                 ['fluent', 'deciduous-tree'],

  // --- Other app images ----------------------------------------------------
  'General':              ['fluent', 'glowing-star'],
  'camera-black':         ['fluent', 'camera'],
  'iphone':               ['fluent', 'mobile-phone'],
  'room-general':         ['fluent', 'house'],
  'room-unsorted':        ['fluent', 'inbox-tray'],           // things not yet sorted into a room
  // --- Application icon ---------------------------------------------------
  'belvane':              ['fluent', 'house-with-garden'],    // the launcher and window icon
  'tag_red':              ['fluent', 'label'],
  'label':                ['fluent', 'identification-card'], // name card for "name contains" collections
  'attributes_display':   ['fluent', 'clipboard'],
  'blank':                ['fluent', 'page-facing-up'],       // plain white page, shown when an icon is missing
  'imageview_dropdown':   ['fluent', 'downwards-button'],
  '32-Cog-3':             ['fluent', 'gear'],
  'Refresh-3':            ['fluent', 'counterclockwise-arrows-button'],
  '32-Sport-Shirt':       ['fluent', 't-shirt'],
  '32-Tags-2':            ['fluent', 'label'],
};

// Elements that Qt SVG 6.4 does not render (or renders wrongly); an icon that
// uses any of them must be replaced by another picture in MAP.
const UNSUPPORTED = [
  'clipPath', 'mask', 'filter', 'pattern', 'symbol', 'marker',
  'foreignObject', 'style', 'image', 'text', 'switch',
];

// ---------------------------------------------------------------------------

function fail(msg) {
  console.error(`extract: error: ${msg}`);
  process.exitCode = 1;
}

function loadSet(key) {
  const set = SETS[key];
  const dir = path.join(here, 'node_modules', ...set.pkg.split('/'));
  const read = (f) => JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8'));
  let icons, info, pkgJson;
  try {
    icons = read('icons.json');
    info = read('info.json');
    pkgJson = read('package.json');
  } catch (e) {
    console.error(`extract: error: cannot read ${set.pkg} (${e.message}); run "npm ci" in tools/artwork first`);
    process.exit(1);
  }
  return { ...set, key, dir, icons, info, version: pkgJson.version };
}

// Resolves an icon or alias into { body, left, top, width, height } with any
// flips / rotation of the alias chain applied to the body.
function resolveIcon(data, name) {
  let hFlip = false, vFlip = false, rotate = 0;
  let dims = {};
  let current = name;
  const seen = new Set();
  for (;;) {
    if (seen.has(current)) throw new Error(`alias loop at "${current}"`);
    seen.add(current);
    const node = data.icons[current] ?? data.aliases?.[current];
    if (!node) return null;
    // Dimensions given closer to the requested name win.
    for (const k of ['left', 'top', 'width', 'height']) {
      if (node[k] !== undefined && dims[k] === undefined) dims[k] = node[k];
    }
    if (node.hFlip) hFlip = !hFlip;
    if (node.vFlip) vFlip = !vFlip;
    rotate += node.rotate ?? 0;
    if (data.icons[current]) {
      const icon = node;
      const box = {
        left: dims.left ?? data.left ?? 0,
        top: dims.top ?? data.top ?? 0,
        width: dims.width ?? data.width ?? 16,
        height: dims.height ?? data.height ?? 16,
      };
      return applyTransforms(icon.body, box, hFlip, vFlip, ((rotate % 4) + 4) % 4);
    }
    current = node.parent;
  }
}

function applyTransforms(body, box, hFlip, vFlip, quarterTurns) {
  const t = [];
  let { left, top, width, height } = box;
  const cx = left + width / 2;
  const cy = top + height / 2;
  // SVG applies the right-most transform first: flip, then rotate.
  if (quarterTurns) {
    t.push(`rotate(${quarterTurns * 90} ${cx} ${cy})`);
    if (quarterTurns % 2 === 1) {
      [width, height] = [height, width];
      left = cx - width / 2;
      top = cy - height / 2;
    }
  }
  if (hFlip) t.push(`translate(${2 * box.left + box.width} 0) scale(-1 1)`);
  if (vFlip) t.push(`translate(0 ${2 * box.top + box.height}) scale(1 -1)`);
  if (t.length) body = `<g transform="${t.join(' ')}">${body}</g>`;
  return { body, left, top, width, height };
}

function toSvg({ body, left, top, width, height }) {
  // Qt SVG 6.4 ignores a plain href on gradients (the fill is lost) but follows
  // the XLink form everywhere, so write every href that way.
  let xlink = '';
  if (/\shref=/.test(body)) {
    body = body.replace(/(\s)href=/g, '$1xlink:href=');
  }
  if (/xlink:href=/.test(body)) xlink = ' xmlns:xlink="http://www.w3.org/1999/xlink"';
  const vb = [left, top, width, height].join(' ');
  return `<svg xmlns="http://www.w3.org/2000/svg"${xlink} viewBox="${vb}" width="${width}" height="${height}">${body}</svg>\n`;
}

function checkBody(appName, setKey, iconName, body) {
  const bad = UNSUPPORTED.filter((el) => new RegExp(`<${el}[\\s>/]`).test(body));
  if (bad.length) {
    fail(`${appName}: ${setKey}:${iconName} uses <${bad.join('>, <')}>, which Qt SVG cannot render; pick another icon`);
    return false;
  }
  if (!/<(path|circle|ellipse|rect|polygon|polyline|line|use)[\s>/]/.test(body)) {
    fail(`${appName}: ${setKey}:${iconName} has no drawable shapes`);
    return false;
  }
  return true;
}

function main() {
  const sets = Object.fromEntries(Object.keys(SETS).map((k) => [k, loadSet(k)]));
  fs.mkdirSync(outDir, { recursive: true });

  const written = [];
  const used = {}; // set key -> [app names]
  for (const [appName, [setKey, iconName]] of Object.entries(MAP)) {
    const set = sets[setKey];
    if (!set) { fail(`${appName}: unknown set "${setKey}"`); continue; }
    const icon = resolveIcon(set.icons, iconName);
    if (!icon) { fail(`${appName}: icon "${iconName}" is missing from ${set.pkg}@${set.version}`); continue; }
    if (!checkBody(appName, setKey, iconName, icon.body)) continue;
    const file = `${appName}.svg`;
    fs.writeFileSync(path.join(outDir, file), toSvg(icon));
    written.push(file);
    (used[setKey] ??= []).push([file, iconName]);
  }
  if (process.exitCode) {
    console.error('extract: stopped; LICENSES.md was not updated');
    return;
  }

  // Licence texts: prefer a licence file shipped inside the package, otherwise
  // the copy kept in tools/artwork/licenses/.
  for (const set of Object.values(sets)) {
    const shipped = ['LICENSE', 'LICENSE.txt', 'LICENSE.md', 'license.txt']
      .map((f) => path.join(set.dir, f))
      .find((f) => fs.existsSync(f));
    const src = shipped ?? path.join(here, 'licenses', set.licenceFile);
    fs.copyFileSync(src, path.join(outDir, set.licenceFile));
  }

  fs.writeFileSync(path.join(outDir, 'LICENSES.md'), licensesMd(sets, used));

  // Report SVGs in the folder that this script does not produce.
  const known = new Set(written);
  const stray = fs.readdirSync(outDir).filter((f) => f.endsWith('.svg') && !known.has(f));
  if (stray.length) console.warn(`extract: note: not produced by this script: ${stray.join(', ')}`);

  console.log(`extract: wrote ${written.length} SVG files, LICENSES.md and ${Object.keys(sets).length} licence texts to ${path.relative(process.cwd(), outDir) || '.'}`);
}

function licenceName(license) {
  const title = license?.title ?? license?.spdx ?? 'unknown';
  return license?.spdx && license.spdx !== title ? `${title} (SPDX: ${license.spdx})` : title;
}

function licensesMd(sets, used) {
  const lines = [
    '# Image licences',
    '',
    'The SVG files in this folder are generated by `tools/artwork/extract.mjs`',
    '(re-run with `cd tools/artwork && npm ci && node extract.mjs`). They are taken',
    'unmodified from the following openly licensed icon sets; each icon is only',
    'wrapped into a standalone SVG document (with `href` written in its XLink form',
    'where an icon uses it, for Qt SVG).',
    '',
    '| Set | Author | Licence | npm package | Licence text |',
    '| --- | --- | --- | --- | --- |',
  ];
  for (const set of Object.values(sets)) {
    const { name, author, license } = set.info;
    lines.push(`| ${name} | ${author?.name ?? ''} (${author?.url ?? ''}) | ${licenceName(license)} | \`${set.pkg}@${set.version}\` | [${set.licenceFile}](${set.licenceFile}) |`);
  }
  lines.push('', '## Files', '', '| File | Set | Icon name |', '| --- | --- | --- |');
  const rows = [];
  for (const [key, files] of Object.entries(used)) {
    for (const [file, icon] of files) rows.push([file, sets[key].info.name, icon]);
  }
  rows.sort((a, b) => a[0].localeCompare(b[0], 'en', { sensitivity: 'base' }));
  for (const [file, setName, icon] of rows) lines.push(`| ${file} | ${setName} | ${icon} |`);
  lines.push('');
  return lines.join('\n');
}

main();
