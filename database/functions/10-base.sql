-- The SQL function library on PostgreSQL. Each function follows the same rules as its C++ twin
-- registered on SQLite connections (platform/db/SqlFunctions.cpp).

-- 'YYYY-MM-DD' text (anything after the tenth character ignored) to a date; NULL when invalid.
CREATE OR REPLACE FUNCTION insa_date(d text) RETURNS date
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE
    WHEN d IS NULL OR d !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN NULL
    WHEN substr(d, 1, 4)::int < 1 OR substr(d, 6, 2)::int NOT BETWEEN 1 AND 12 THEN NULL
    WHEN substr(d, 9, 2)::int NOT BETWEEN 1 AND
         extract(day FROM make_date(substr(d, 1, 4)::int, substr(d, 6, 2)::int, 1) + interval '1 month - 1 day')::int THEN NULL
    ELSE make_date(substr(d, 1, 4)::int, substr(d, 6, 2)::int, substr(d, 9, 2)::int)
  END
$$;

CREATE OR REPLACE FUNCTION insa_last_day(d date) RETURNS date
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT (date_trunc('month', d) + interval '1 month - 1 day')::date
$$;

-- LPAD/RPAD of numbers (texts use the built-in functions, which follow the same rules).
CREATE OR REPLACE FUNCTION lpad(n numeric, len integer, fill text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$ SELECT lpad(n::text, len, fill) $$;
CREATE OR REPLACE FUNCTION lpad(n numeric, len integer) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$ SELECT lpad(n::text, len) $$;
CREATE OR REPLACE FUNCTION rpad(n numeric, len integer, fill text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$ SELECT rpad(n::text, len, fill) $$;
CREATE OR REPLACE FUNCTION rpad(n numeric, len integer) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$ SELECT rpad(n::text, len) $$;

CREATE OR REPLACE FUNCTION add_days(d text, n numeric) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT to_char(insa_date(d) + trunc(n)::int, 'YYYY-MM-DD')
$$;

CREATE OR REPLACE FUNCTION add_months(d text, n numeric) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT to_char(CASE
    WHEN x = insa_last_day(x) THEN insa_last_day((date_trunc('month', x) + make_interval(months => trunc(n)::int))::date)
    ELSE (x + make_interval(months => trunc(n)::int))::date
  END, 'YYYY-MM-DD')
  FROM (SELECT insa_date(d) AS x) s
$$;

CREATE OR REPLACE FUNCTION last_day(d text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT to_char(insa_last_day(insa_date(d)), 'YYYY-MM-DD')
$$;

CREATE OR REPLACE FUNCTION months_between(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE
    WHEN x IS NULL OR y IS NULL THEN NULL
    WHEN extract(day FROM x) = extract(day FROM y) OR (x = insa_last_day(x) AND y = insa_last_day(y))
      THEN ((extract(year FROM x) - extract(year FROM y)) * 12 + extract(month FROM x) - extract(month FROM y))::numeric
    ELSE round(((extract(year FROM x) - extract(year FROM y)) * 12 + extract(month FROM x) - extract(month FROM y))::numeric
               + (extract(day FROM x) - extract(day FROM y))::numeric / 31, 10)
  END
  FROM (SELECT insa_date(a) AS x, insa_date(b) AS y) s
$$;

CREATE OR REPLACE FUNCTION day_of_week(d text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT (ARRAY['월', '화', '수', '목', '금', '토', '일'])[extract(isodow FROM insa_date(d))::int]
$$;

CREATE OR REPLACE FUNCTION to_num(s text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF s IS NULL OR btrim(s) = '' THEN
    RETURN NULL;
  END IF;
  IF btrim(s) !~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$' THEN
    RAISE EXCEPTION 'ORA-01722: invalid number';
  END IF;
  RETURN btrim(s)::numeric;
END
$$;

CREATE OR REPLACE FUNCTION to_num(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$ SELECT n $$;

CREATE OR REPLACE FUNCTION is_num(s text) RETURNS integer
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN s IS NOT NULL AND btrim(s) ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$' THEN 1 ELSE 0 END
$$;

CREATE OR REPLACE FUNCTION is_num(n numeric) RETURNS integer
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$ SELECT CASE WHEN n IS NULL THEN 0 ELSE 1 END $$;
