// The level editor on a phone held sideways: a three-base level drawn by touch from the main
// menu, named on the phone's keyboard, test-played to victory and back to the editor, shared,
// and its link opened in a fresh profile, which offers the same level.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser } from './browser.mjs';
import {
  launch, nextMove, openPhone as openGamePhone, state, tapAt, tapWidget, tapWidgetUntil, waitFrames,
  waitForState,
} from './game.mjs';

let served, browser, address;
before(async () => {
  served = await startBrowser();
  ({ browser, address } = served);
});
after(async () => {
  await served?.close();
});

// One drawing pixel a CSS pixel: software GL plays the match faster.
const openPhone = (url) => openGamePhone(browser, url, { deviceScaleFactor: 1 });

const editing = (s) => s.editor && s.editor.open;

// A tap on the map `css` CSS pixels away from the editor's first base.
async function tapBeside(page, [dx, dy]) {
  const s = await state(page);
  const ratio = await page.evaluate(() => window.conquista.ratio);
  const [x, y] = s.editor.bases[0].screen;
  await tapAt(page, [x + dx * ratio, y + dy * ratio]);
  await waitFrames(page, 5);
}

async function drawThreeBases(page) {
  assert.ok(await tapWidgetUntil(page, 'btnEditor', editing), 'the editor opens');
  const start = await state(page);
  assert.equal(start.editor.bases.length, 1, 'a new level holds the player\'s base');
  // A base to the right, for a computer team, with few troops: far enough not to overlap
  // (the checker warns of that, and a packet that starts inside its target never reaches it).
  await tapBeside(page, [180, 0]);
  let s = await state(page);
  assert.equal(s.editor.bases.length, 2, 'a tap on empty ground adds a base');
  const enemy = s.editor.bases[1].name;
  assert.equal(s.editor.selected, enemy, 'and selects it');
  assert.ok(await tapWidgetUntil(page, 'btnEditorOwnerNew',
    (t) => t.editor.bases[1].owner !== null), 'a computer team starts there');
  // As few troops as it may start with: the test play is won at the first packets.
  for (let taps = 0; taps < 10; ++taps) {
    await tapWidget(page, 'btnEditorTroopsMinus');
    await waitFrames(page, 5);
  }
  assert.ok((await state(page)).editor.bases[1].troops < 50, 'its troops go down');
  // Fixed abilities, so that no draw gives the computer a defence the player cannot break.
  assert.ok(await tapWidgetUntil(page, 'btnEditorAbilityVELOCIDAD',
    (t) => t.editor.bases[1].ability === 'VELOCIDAD'), 'a fixed ability');
  // Empty ground drops the selection; the next tap adds a neutral base to the left.
  await tapBeside(page, [0, -110]);
  assert.equal((await state(page)).editor.selected, null, 'deselected');
  await tapBeside(page, [-180, 0]);
  s = await state(page);
  assert.equal(s.editor.bases.length, 3, 'three bases');
  assert.equal(s.editor.bases[2].owner, null, 'the third is neutral');
  assert.ok(await tapWidgetUntil(page, 'btnEditorAbilityGENERACION',
    (t) => t.editor.bases[2].ability === 'GENERACION'));
  await tapBeside(page, [0, 0]);
  assert.equal((await state(page)).editor.selected, s.editor.bases[0].name, 'a tap on a base selects it');
  assert.ok(await tapWidgetUntil(page, 'btnEditorAbilityATAQUE',
    (t) => t.editor.bases[0].ability === 'ATAQUE'));

  // The name, typed on the phone's keyboard into the field.
  assert.ok(await tapWidgetUntil(page, 'fieldEditorName',
    (t) => t.widgets.some((w) => w.name === 'fieldEditorName' && w.editing)), 'the name is edited');
  for (let i = 0; i < 40; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type('Tres bases');
  await page.keyboard.press('Enter');
  assert.ok(await waitForState(page, (t) => t.editor.name === 'Tres bases', 120), 'renamed');
  return (await state(page)).editor;
}

async function playToVictory(page) {
  assert.ok(await tapWidgetUntil(page, 'btnEditorPlay', (t) => t.level === 'Tres bases'),
    'the test play starts');
  assert.ok(await waitForState(page, (t) => t.match.EstadoPartida === 0 &&
    t.bases.length === 3 && t.bases.every((base) => base.screen)), 'its match is on');
  let status = await state(page);
  for (let turn = 0; turn < 300 && !status.match.victory; ++turn) {
    assert.ok(!status.match.defeat, 'not beaten');
    const move = nextMove(status);
    if (move) await launch(page, move.origin, move.target);
    await waitFrames(page, move ? 6 : 10);
    status = await state(page);
  }
  assert.ok(status.match.victory, 'the test play is won');
  await waitFrames(page, 30);  // the panel's slide settles
}

test('a level drawn by touch is test-played to victory, shared, and opens from its link', async () => {
  const maker = await openPhone(address + '?seed=1');
  const drawn = await drawThreeBases(maker.page);
  await playToVictory(maker.page);
  assert.ok(await tapWidgetUntil(maker.page, 'btnMainMenuVictory', editing),
    'the victory panel leads back to the editor');
  const back = (await state(maker.page)).editor;
  assert.deepEqual(back.bases.map((b) => [b.name, b.owner, b.troops]),
    drawn.bases.map((b) => [b.name, b.owner, b.troops]), 'the level as it was left');
  assert.equal((await state(maker.page)).progress, 'Tutorial', 'the campaign is untouched');

  await tapWidget(maker.page, 'btnEditorShare');
  await maker.page.waitForFunction(() => window.conquista.sharedLink, null, { timeout: 10000 });
  const link = await maker.page.evaluate(() => window.conquista.sharedLink);
  assert.ok(link.startsWith(address.replace(/[?#].*$/, '')) && link.includes('#level='), link);
  assert.deepEqual(maker.errors, []);
  await maker.context.close();

  const friend = await openPhone(link);
  const offered = await state(friend.page);
  assert.equal(offered.custom.card.level, 'Tres bases', 'the link offers the level');
  assert.ok(await tapWidgetUntil(friend.page, 'btnSharedKeep',
    (t) => !t.widgets.some((w) => w.name === 'btnSharedKeep')), 'kept');
  assert.ok(await tapWidgetUntil(friend.page, 'btnSharedCancel', (t) => t.custom.card === null));
  assert.ok(await tapWidgetUntil(friend.page, 'btnPlay', (t) => t.menu.panel === 'SelectionWorld'));
  assert.ok(await tapWidgetUntil(friend.page, 'btnCustom', (t) => t.custom.page !== null));
  assert.deepEqual((await state(friend.page)).custom.page.levels, ['Tres bases']);
  assert.ok(await tapWidgetUntil(friend.page, 'btnCustomEdit1', editing), 'it opens in the editor');
  const opened = (await state(friend.page)).editor;
  assert.deepEqual(opened.bases.map((b) => [b.owner === null, b.troops, b.ability, b.position]),
    drawn.bases.map((b) => [b.owner === null, b.troops, b.ability, b.position]),
    'the same level');
  assert.deepEqual(friend.errors, []);
  await friend.context.close();
});
