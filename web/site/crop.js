// The square a parent cuts out of a photo: it starts on the largest centred
// square and moves and grows by finger, mouse or keys, always inside.
const $ = (id) => document.getElementById(id);
const MIN_SIDE = 32; // photo pixels

export function setUpCrop(take) {
  const section = $('crop');
  const image = $('cropImage');
  const frame = $('cropFrame');
  let bitmap = null;
  let url = '';
  let square = { x: 0, y: 0, side: 0 }; // in photo pixels
  let target = null; // what the photo is for, handed back to take

  const scale = () => image.clientWidth / bitmap.width;
  const most = () => Math.min(bitmap.width, bitmap.height);
  const least = () => Math.min(MIN_SIDE, most());
  const clamp = () => {
    square.side = Math.round(Math.min(Math.max(square.side, least()), most()));
    square.x = Math.round(Math.min(Math.max(square.x, 0), bitmap.width - square.side));
    square.y = Math.round(Math.min(Math.max(square.y, 0), bitmap.height - square.side));
  };
  const draw = () => {
    clamp();
    const k = scale();
    frame.style.left = `${square.x * k}px`;
    frame.style.top = `${square.y * k}px`;
    frame.style.width = frame.style.height = `${square.side * k}px`;
    frame.setAttribute('aria-valuenow', square.side);
    frame.setAttribute('aria-valuemin', least());
    frame.setAttribute('aria-valuemax', most());
    frame.setAttribute('aria-valuetext', `${square.side} Pixel ab ${square.x}, ${square.y}`);
  };

  let drag = null;
  frame.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    frame.setPointerCapture(event.pointerId);
    drag = { resize: event.target.id === 'cropHandle', x: event.clientX, y: event.clientY, from: { ...square } };
  });
  frame.addEventListener('pointermove', (event) => {
    if (!drag) return;
    const dx = (event.clientX - drag.x) / scale();
    const dy = (event.clientY - drag.y) / scale();
    if (drag.resize) square = { ...drag.from, side: drag.from.side + Math.max(dx, dy) };
    else square = { ...drag.from, x: drag.from.x + dx, y: drag.from.y + dy };
    draw();
  });
  const end = () => (drag = null);
  frame.addEventListener('pointerup', end);
  frame.addEventListener('pointercancel', end);
  frame.addEventListener('keydown', (event) => {
    const step = Math.max(1, Math.round(most() / 50));
    const moves = { ArrowLeft: [-step, 0, 0], ArrowRight: [step, 0, 0], ArrowUp: [0, -step, 0], ArrowDown: [0, step, 0], '+': [0, 0, step], '-': [0, 0, -step] };
    const move = moves[event.key];
    if (!move) return;
    event.preventDefault();
    square = { x: square.x + move[0], y: square.y + move[1], side: square.side + move[2] };
    draw();
  });
  new ResizeObserver(() => bitmap && draw()).observe(image);

  const close = () => {
    section.hidden = true;
    if (url) URL.revokeObjectURL(url);
    url = '';
    if (bitmap) bitmap.close();
    bitmap = null;
  };
  $('btCropCancel').addEventListener('click', close);
  $('btCropTake').addEventListener('click', async () => {
    if (!bitmap) return; // a second tap while the first is saved
    const chosen = { ...square };
    const source = bitmap;
    bitmap = null; // kept until drawn
    try {
      await take(source, chosen, target);
    } finally {
      source.close();
      close();
    }
  });

  return {
    open(photo, file, forWhat) {
      close();
      bitmap = photo;
      target = forWhat;
      const side = Math.min(photo.width, photo.height);
      square = { x: (photo.width - side) / 2, y: (photo.height - side) / 2, side };
      url = URL.createObjectURL(file);
      section.hidden = false;
      image.onload = draw;
      image.src = url;
      frame.focus();
    },
    close,
  };
}
