// The page's side of the quiz: it turns taps into calls of the quiz core
// and draws what comes back. Every decision is the core's.
import { setUpVoice } from './speech.js';
import { getFile, choice, remember } from './store.js';
import { setUpParents } from './parents.js';

const $ = (id) => document.getElementById(id);
let busy = false; // the pictures of a question are on their way

const ui = {
  question: $('laQuestion'),
  counter: $('laQuestions'),
  score: [...$('sgEval').querySelectorAll('td')],
  frage: $('btStart'),
  groups: $('groups'),
  message: $('message'),
  end: $('end'),
  stars: $('stars'),
  again: $('btAgain'),
  slots: [],
};

function makeSlots(count) {
  const template = $('slotTemplate');
  for (let slot = 0; slot < count; ++slot) {
    const button = template.content.firstElementChild.cloneNode(true);
    button.id = `imKnolli${slot + 1}`;
    button.setAttribute('aria-label', `Bild ${slot + 1}`);
    button.querySelector('.frame').id = `shFrame${slot + 1}`;
    const outcome = button.querySelector('.outcome');
    outcome.id = `outcome${slot + 1}`;
    button.setAttribute('aria-describedby', outcome.id);
    $('grid').append(button);
    ui.slots.push(button);
  }
}

function showMessage(text) {
  ui.message.textContent = text;
  ui.message.hidden = text === '';
}

const rgb = (c) => `rgb(${c.red}, ${c.green}, ${c.blue})`;

function mark(button, colour, right, core) {
  button.classList.add('framed', right ? 'right' : 'wrong');
  button.querySelector('.frame').style.borderColor = rgb(colour);
  button.querySelector('.outcome').textContent = right ? core.rightText : core.wrongText;
}

function star(filled) {
  const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
  svg.setAttribute('viewBox', '0 0 24 24');
  svg.setAttribute('class', filled ? 'filled' : 'outline');
  svg.setAttribute('aria-hidden', 'true');
  const path = document.createElementNS(svg.namespaceURI, 'path');
  path.setAttribute('d', 'M12 1.8 L15 8.6 L22.4 9.3 L16.8 14.2 L18.5 21.5 L12 17.7 L5.5 21.5 L7.2 14.2 L1.6 9.3 L9 8.6 Z');
  svg.append(path);
  return svg;
}

// The whole screen afresh from the core's description of it.
function render(screen, core) {
  ui.question.textContent = screen.questionText;
  ui.counter.textContent = screen.counterShown ? screen.counterText : '';
  screen.scoreTexts.forEach((text, row) => (ui.score[row].textContent = text));
  ui.frage.disabled = !screen.frageEnabled || busy;
  for (const button of ui.slots) {
    button.classList.remove('framed', 'right', 'wrong');
    if (!screen.frameShown) button.classList.remove('rewarded');
    button.querySelector('.outcome').textContent = '';
  }
  if (screen.frameShown) {
    mark(ui.slots[screen.frameSlot], screen.frameColour, screen.answerCorrect, core);
    if (!screen.answerCorrect) mark(ui.slots[screen.rightSlot], screen.rightColour, true, core);
  }
  const ended = screen.finished;
  if (ended !== !ui.end.hidden) {
    ui.end.hidden = !ended;
    $('fmDidirur').inert = ended;
    if (ended) {
      ui.stars.replaceChildren();
      for (let i = 0; i < screen.rightAnswers; ++i) ui.stars.append(star(true));
      for (let i = 0; i < screen.wrongAnswers; ++i) ui.stars.append(star(false));
      const total = screen.rightAnswers + screen.wrongAnswers;
      ui.stars.setAttribute('aria-label', core.starsText(screen.rightAnswers, total));
      $('laEnd').textContent = core.endText;
      ui.again.focus();
    }
  }
  document.body.dataset.state = busy ? 'loading' : ended ? 'ended' : screen.frameShown ? 'answered' : 'ready';
}

function decoded(url) {
  const image = new Image();
  image.src = url;
  return image.decode().then(() => url);
}

export async function start() {
  const core = await createDidirur();
  makeSlots(core.slotCount);
  const params = new URLSearchParams(location.search);
  // A test names its seed; a child's quiz draws from the core's own source.
  const quiz = params.has('seed') ? new core.Quiz(Number(params.get('seed')) >>> 0) : new core.Quiz();
  // The stored group while the core lists it, else the first listed one.
  const groups = core.groups();
  const stored = Number(choice('group'));
  let chosenGroup = groups.some(({ group }) => group === stored) ? stored : groups[0].group;
  const say = setUpVoice($('cbReadAloud'), $('voiceHint'));
  // A parent's photos by their entry in a set: as object URLs and as the stored JPEGs.
  const pictures = { own: new Map(), blobs: new Map() };

  // A load or a vegetable of the core's: its own photo, else its drawing.
  const pictureUrl = (picture) => pictures.own.get(picture.entry) || `art/${encodeURIComponent(picture.drawing)}`;

  async function listBytes() {
    const own = await getFile('list').catch(() => undefined);
    if (own) return own;
    const response = await fetch(core.listFile).catch(() => null);
    return response && response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
  }

  // Loads a list and starts a quiz of the chosen group on it.
  async function begin(bytes) {
    const error = bytes === null ? quiz.loadMissingList() : quiz.loadList(bytes);
    if (error !== '') {
      showMessage(core.listFailedText(error));
      document.body.dataset.state = 'error';
      return false;
    }
    showMessage('');
    quiz.selectGroup(chosenGroup);
    quiz.newQuiz();
    render(quiz.screen(), core);
    return true;
  }

  async function frage() {
    performance.mark('didirur-frage');
    const question = quiz.frage();
    showMessage('');
    if (question.error !== '') {
      showMessage(question.error);
      render(quiz.screen(), core);
      return;
    }
    busy = true;
    render(quiz.screen(), core);
    // All decode at once; they go into their slots in the core's order, and
    // the first that fails stops the rest.
    const loads = question.loads.map((load) => ({ ...load, ready: decoded(pictureUrl(load)) }));
    loads.forEach((load) => load.ready.catch(() => {}));
    for (const load of loads) {
      const url = await load.ready.catch(() => null);
      if (url === null) {
        showMessage(core.pictureFailedText(load.file));
        busy = false;
        render(quiz.screen(), core);
        return;
      }
      const button = ui.slots[load.slot];
      button.querySelector('img').src = url;
      button.dataset.picture = load.file;
    }
    await new Promise((painted) => requestAnimationFrame(() => requestAnimationFrame(painted)));
    quiz.questionShown();
    busy = false;
    render(quiz.screen(), core);
    performance.mark('didirur-question-shown');
    say(question.spokenText);
  }

  function answer(slot) {
    const result = quiz.answer(slot);
    if (!result.judged) return;
    render(quiz.screen(), core);
    if (result.correct) {
      const button = ui.slots[slot];
      button.classList.remove('rewarded');
      void button.offsetWidth; // the ring starts afresh
      button.classList.add('rewarded');
    }
    say(result.spokenText);
  }

  function chooseGroup(group) {
    if (busy) return; // a quiz changes only between questions
    remember('group', group);
    chosenGroup = group;
    for (const button of ui.groups.children)
      button.setAttribute('aria-pressed', String(Number(button.dataset.group) === group));
    quiz.selectGroup(group);
    quiz.newQuiz();
    render(quiz.screen(), core);
  }

  for (const { group, questions } of groups) {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.group = group;
    button.textContent = `Gruppe ${group} (${questions})`;
    button.setAttribute('aria-pressed', String(group === chosenGroup));
    button.addEventListener('click', () => chooseGroup(group));
    ui.groups.append(button);
  }
  ui.slots.forEach((button, slot) => button.addEventListener('click', () => answer(slot)));
  ui.frage.addEventListener('click', () => {
    if (!busy) frage();
  });
  ui.again.addEventListener('click', () => {
    quiz.newQuiz();
    render(quiz.screen(), core);
    ui.frage.focus();
  });

  await setUpParents({
    core,
    quiz,
    pictures,
    pictureUrl,
    listBytes,
    restart: async (bytes) => begin(bytes === undefined ? await listBytes() : bytes),
  });
  await begin(await listBytes());
  performance.mark('didirur-ready');
}

if ('serviceWorker' in navigator)
  navigator.serviceWorker.register('sw.js').catch(() => {
    // Without it the page still plays; it only needs the network then.
  });

start().catch((failure) => {
  showMessage(`Das Quiz lässt sich nicht starten: ${failure && failure.message ? failure.message : failure}`);
  document.body.dataset.state = 'error';
});
