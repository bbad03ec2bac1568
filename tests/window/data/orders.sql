-- The orders a data-aware form shows: a required customer, a quantity 1..99,
-- an exact price that is not negative, a nullable discount, a paid flag.
CREATE TABLE orders (
  id INTEGER PRIMARY KEY,
  customer VARCHAR(40) NOT NULL,
  qty INTEGER NOT NULL DEFAULT 1 CHECK (qty BETWEEN 1 AND 99),
  price NUMERIC(10,2) CHECK (price >= 0),
  discount NUMERIC(5,2),
  paid INTEGER CHECK (paid IN (0, 1))
);
INSERT INTO orders (customer, qty, price, discount, paid) VALUES
  ('Ada Lovelace', 3, 12345678.91, NULL, 1),
  ('Bob', 1, 0, 0, 0);
